#pragma once
// The account statement's rules in plain C++, so that tests drive them without the window: the
// account list of the left side (balance in the company currency only), the statement of one
// account, the reconciliation balance, which rows the grid may edit, a typed row's defaults and
// checks, its save, and the print menu.
//
// Invariants: typed texts (searches) and currencies are bound, never part of a statement's text,
// and LIKE patterns match the typed text literally. A typed row is posted only when it moves money
// on exactly one side with an amount above 0; the grid never rewrites a row that another form
// owns (payments of documents, cash rows, transfers with a counter row). Success is said only
// after a post that really happened.
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Dataset;
class RowSet;
} // namespace db
namespace report {
class Report;
}

// ---- the account list (left)

struct TEkstreCariArama {
    int cariId = 0; // above 0: that account only, nothing else is asked
    int sonucSayisi = 100; // TOP n
    QString aramaMetni;
    QStringList alanlar; // ticked search fields ("CariUnvan" ...), see fnk_CariAramaAlanlari
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA)
    bool eskiCari = false;
    bool devirCari = false;
    bool sikKullanilan = false;
    int grupId = 0; // 0 every group
    int bakiyeDurum = 0; // index of fnk_BakiyeDurumlari()
    QString sirketParaBirimi; // the only currency the balance sums
    // Personnel cards (kind 1) in place of accounts: their groups ("PersonelGrup_1") and search
    // fields (fnk_PersonelAramaAlanlari); the balance is the same account rule.
    bool personel = false;
};

// Declares the card columns, JNCBky_PARABIRIMID, HSB_GRUPADI, HSB_KalanBKY (tag 1) and the
// computed CALC_BAKIYEDURUM. Call while closed.
void fnk_EkstreCariAlanlariKur(db::RowSet& r);
// One row per card with its balance (debit minus credit) over its balance rows in the company
// currency; a card without such rows has 0 and "-". In title order.
TSorgu fnk_EkstreCariSorgusu(const QString& kolonListesi, const TEkstreCariArama& a);
bool fnk_EkstreCariAc(db::Dataset& d, const TEkstreCariArama& a);

// The card of one account (the list's columns plus PARABIRIMID and POSTAKODU).
void fnk_EkstreKartAlanlariKur(db::RowSet& r);
bool fnk_EkstreKartAc(db::Dataset& d, int cariId);

// ---- the statement (right)

struct TEkstreArama {
    int cariId = 0;
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
    QString aciklama; // matched anywhere in ACIKLAMA, literally
    TTarihAraligi tarih; // on TARIH, whole days
    TTarihAraligi vade; // on VADETARIHI, whole days
    int odemeKodu = -1; // -1 every payment code
    int hareketTuru = -1; // -1 every balance kind; else that kind only (50 the salary rows)
};

// The "ÖDEME ŞEKLİ" radio: caption and payment code (-1 "Tümü").
QList<std::pair<QString, int>> fnk_EkstreOdemeSekilleri();

void fnk_EkstreHareketAlanlariKur(db::RowSet& r);
// The account's live balance rows (no document lines, no kinds of 100 and above) by date, within
// a day the payments made against documents (BAGLI_ODENENFATURAID) after the other rows, then id.
TSorgu fnk_EkstreSorgusu(const QString& kolonListesi, const TEkstreArama& a);
bool fnk_EkstreAc(db::Dataset& d, const TEkstreArama& a);

// ---- the invoice lines of the detailed reports

// The document-line columns with their stored amounts. Call while closed.
void fnk_EkstreFatKalemAlanlariKur(db::RowSet& r);
// The live lines (kind 3) of every invoice whose posting row the statement `a` holds, by
// FATURAID, id: the detailed reports match them to the rows on BAGLI_FATURAID = FATURAID.
TSorgu fnk_EkstreFatKalemSorgusu(const QString& kolonListesi, const TEkstreArama& a);
bool fnk_EkstreFatKalemAc(db::Dataset& d, const TEkstreArama& a);

// ---- the balance summary

// The summary's columns and computed fields (those of the account balance plus CALC_MTBKT_BAKIYE
// and CALC_MTBKT_BAKIYEDURUM). Call while closed.
void fnk_EkstreBakiyeAlanlariKur(db::RowSet& ozet);
struct TMutabakatBakiyesi {
    QVariant bakiye; // null between -0.1 and 0.1
    QString durum; // "BORÇLU", "ALACAK" or "-"
};
// The balance at the end of the date window: the earlier balance plus the window's movements.
TMutabakatBakiyesi fnk_MutabakatBakiyesi(
    double oncekiBorc, double oncekiAlacak, double aralikBorc, double aralikAlacak);

// ---- typing in the grid

// A row is typed over in the grid only when it is a plain entry (kind 0) paid on open account
// (payment code 0), with no counter row, not itself a transfer's counter row and paying no
// document; others go through "DÜZELT".
bool fnk_EkstreSatiriDuzenlenir(
    int hareketTurKodu, int odemeKodu, int bagliCariHareketId, int bagliOdenenFaturaId, int ciroAnaHareketId = 0);
bool fnk_EkstreSatiriDuzenlenir(const db::RowSet& har);

struct TEkstreKarti {
    int cariId = 0; // 0: no card loaded
    QString unvan;
    QString paraBirimi; // the card's default currency, may be empty
};
// A new row's defaults; false (nothing set) without a card. The currency is the card's, or the
// company's when the card has none.
bool fnk_EkstreYeniSatir(db::RowSet& har, const TEkstreKarti& kart, const QString& sirketParaBirimi);
// Before a row posts: amounts are taken in whole kuruş; refuses, with a message and nothing
// changed, an amount of 0, a negative amount and an amount on both sides; then the side
// (ISLEMKODU) and TUTAR from the filled column, UNVAN from the card, an empty EVRAKNO the next
// "CariHareketEvrakNo" and an empty REF_NO a new key.
bool fnk_EkstreKayitOncesi(db::RowSet& har, const TEkstreKarti& kart);
// After a post: the log line "<id> Nolu Cari Hareket Kaydedildi ".
void fnk_EkstreKayitSonrasi(db::RowSet& har);
QString fnk_KaydetmeBasariliMesaji();

// The payment code's text: "AÇIK HESAP", "NAKİT", "BANKA", else empty.
QString fnk_OdemeKoduText(int odemeKodu);

// ---- printing

struct TEkstreRaporu {
    QString baslik;
    QString sablon; // empty: the receipt of the current row
    int grup = 1; // 1 preview with the summary currency, 2 the report itself
    bool ayrintili = false; // invoice lines per row
    bool tarihGerekir = false; // only with the date window ticked
};
QList<TEkstreRaporu> fnk_EkstreRaporlari();
// The date and currency variables of a report: the list's rule (core/ui/ListeTemeli.h) with the
// summary row's currency; the second group, with the window ticked, carries a blank before each
// date's closing quote and leaves ParaBirimID to the template.
void fnk_EkstreRaporDegiskenleri(
    report::Report& rapor, const TEkstreRaporu& r, const TTarihAraligi& aralik, const QString& ozetParaBirimi);
QString fnk_MutabakatTarihMesaji();
