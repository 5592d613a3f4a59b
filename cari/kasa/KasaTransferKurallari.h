#pragma once
// The rules of a transfer between two cash accounts (cash box or bank account), in plain C++ so
// that tests drive them without a window: the two lists of accounts with their balance per
// movement currency, the generated descriptions, the checks and the writing of the two journal
// rows ("TRANSFER": money out of the source, money in to the target).
//
// Invariants: both rows are written in one transaction together with the document numbers they
// take, so a failed transfer leaves no row and uses up no number; numbers are taken only after
// every check passed and the user said yes. Every typed text is bound. The rows carry every
// column a cash row needs (kind 0, no account card, live, the cash account's id and name, the
// payment date and the entry time) and no record key. Card terminals take no part.
// Each row of a pair names the other in BAGLI_CARIHAREKETID: the pair is deleted together, in
// one transaction, from every screen, and neither row is edited alone. Pairs written before the
// link (label "TRANSFER", BAGLI_CARIHAREKETID 0) are deleted row by row, as they were.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The label both rows of a transfer carry in HAREKETTURKODUTXT.
inline const QString kTransferEtiketi = QStringLiteral("TRANSFER");

// ---- the two lists

// Declares the list's columns (call while closed): the KASABANKATANIM ones, the two TT_ sums and
// two calculated ones: TT_ANAHTAR (account id and currency, unique per entry) and
// TT_KALANTUTARTXT (the balance in the amount pattern of the settings).
void fnk_TransferListeAlanlariKur(db::RowSet& liste);
// Opens the accounts of the kind that are not deleted (retired ones included), one entry per
// account and movement currency, with TT_PARABIRIMID and TT_KALANTUTAR (credit minus debit of its
// live rows in that currency); an id above 0 limits the list to that account. Ordered by account,
// then currency. False when it failed (the error window told why).
bool fnk_TransferListeAc(db::Dataset& liste, int tur, int kasaBankaId);

// The account of a list's current entry; id 0 when the list has none.
struct TTransferHesabi {
    int id = 0;
    QString adi;
    QString paraBirimi; // the entry's movement currency, empty for an account without movements
    double kalan = 0;
};
TTransferHesabi fnk_TransferHesabi(const db::RowSet& liste);

// ---- texts

// "KASA >" / "BANKA >" / "K.KARTI >" followed by " KASA NAKİT TRANSFERİ" / " BANKA ..." / " K.KARTI ...".
QString fnk_TransferBasligi(int kaynakTur, int hedefTur);
// The transfer currency: the source entry's currency, or the company's when it has none.
QString fnk_TransferParaBirimi(const QString& kaynakParaBirimi);
QString fnk_KaynakAciklamasi(const QString& hedefAdi, const QString& paraBirimi);
QString fnk_HedefAciklamasi(const QString& kaynakAdi, const QString& paraBirimi);
// Empty when both kinds can take part in a transfer (cash box or bank account), else why not.
QString fnk_TransferTuruHatasi(int kaynakTur, int hedefTur);
// Each side of a transfer writes a row of its own kind: every write of a pair (made, deleted)
// needs the areas of both. Empty when the user's rights open both, else the first closed one's
// refusal.
QString fnk_TransferYetkiHatasi(int kaynakTur, int hedefTur);

// ---- the transfer

struct TTransferIstegi {
    int kaynakTur = 0, hedefTur = 0;
    TTransferHesabi kaynak, hedef;
    QDate tarih;
    QVariant tutar; // a number, or null for an empty box (counts as 0)
    QString tutarYazisi; // the amount as typed, for the question
    QString kaynakEvrakNo, hedefEvrakNo; // an empty one takes the next "CariHareketEvrakNo"
    QString kaynakAciklama, hedefAciklama;
};

struct TTransferSonucu {
    bool kaydedildi = false;
    QString kaynakEvrakNo, hedefEvrakNo; // as written
};

// "TRANSFER ET >": the checks (each with its message, nothing taken or written), the warning of
// an amount above the source's balance, the question; on yes the numbers and both rows in one
// transaction. When a write fails everything is rolled back and the user is told.
TTransferSonucu fnk_TransferYap(const TTransferIstegi& t);

// ---- the written pair

// A row of a transfer between cash accounts: kind 0 with the transfer's label.
bool fnk_KasaTransferSatiri(int hareketTurKodu, const QString& hareketTurKoduTxt);
// The row at the cursor (fields HAREKETTURKODU and HAREKETTURKODUTXT) is a transfer row: says
// that it is not edited alone and where a transfer is changed. True when the edit is refused.
bool fnk_TransferDuzeltmesiReddedildi(const db::RowSet& har);
QString fnk_TransferDuzeltmeMesaji();
// The refusal of deleting the row: for a transfer row, fnk_TransferYetkiHatasi of its kind and of
// its pair's (the row it names, while that row names it back); empty otherwise.
QString fnk_TransferSilmeYetkiHatasi(int cariHareketId);
// The same, told: true when the user may delete the row. Every screen asks it before its question.
bool fnk_TransferSilinebilir(int cariHareketId);
// Marks the row deleted and, for a linked transfer row, the other row of its pair (only while it
// names this row back). Runs in the caller's transaction. A pair one of whose areas is closed to
// the user is refused (told, nothing marked). The rows changed, or -1 when refused or a
// statement failed (the error window said why).
qint64 fnk_HareketiTransferEsiyleSil(int cariHareketId);
