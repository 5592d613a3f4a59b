#pragma once
// The serials of one document line (SERINOHAREKET rows carrying its CARIHAREKETID) without a
// window: the line as the line serial form shows it, the line's serial list, adding a typed or
// scanned serial and the soft delete that both serial forms share. TfrmSeriNoEkleFatura only wires
// its controls to these.
//
// Invariants: a line carries at most as many live serials as its base-unit quantity (MIKTAR),
// each text once. An added serial is written at once, alone in its transaction, with the line's
// document, stock and account, the document's date, ISLEMKODU 0 on a sale line and 1 on a
// purchase line, DIREKTGIRIS false and 365 warranty days ending that many days after the date.
#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The warranty every new serial starts with.
inline constexpr int kSeriNoGarantiGunu = 365;

// What a failed write of a serial row says (nothing was changed).
extern const QString kSeriNoYazilamadi;

// A document line as its serials copy it.
struct TSeriNoKalemi {
    int hareketId = 0; // CARIHAREKETID
    int faturaId = 0; // the invoice header (the line's FATURAID)
    int stokId = 0;
    QString stokAdi;
    int cariId = 0;
    QString unvan; // the account card's title
    QDateTime tarih; // the document's date
    int islemKodu = 0; // 0 a sale line, 1 a purchase line
    double miktar = 0; // MIKTAR, in the base unit
};

// Declares the serial table's columns (those the row set lacks), SILINDI included.
void fnk_SeriNoAlanlariKur(db::RowSet& r);

// The live line `hareketId` with its account and its document's date; nothing when there is none.
std::optional<TSeriNoKalemi> fnk_SeriNoKalemiOku(int hareketId);
// Opens `seriler` on the line's live serials in entry order (its columns declared first). False when the statement
// failed.
bool fnk_KalemSeriNolariAc(db::Dataset& seriler, int hareketId);

// Why `seriNo` cannot go on the line ("" when it can): an empty text, a text the line already
// carries, or one serial more than the line's base quantity.
QString fnk_KalemSeriNoKontrol(const TSeriNoKalemi& kalem, const QString& seriNo);
// "SERİ NO EKLE": the check above (a refusal is shown), then the row written in one transaction.
// The new SERINOID, 0 when refused or failed (nothing written, kSeriNoYazilamadi shown).
int fnk_KalemSeriNoEkle(const TSeriNoKalemi& kalem, const QString& seriNo);

// The end of a warranty: `gun` days after `tarih`, at the same time of day.
QDateTime fnk_GarantiBitisTarihi(const QDateTime& tarih, int gun);

// The delete of a serial row ("[ SİL ]", "SİL"): asks "Seri No hareketinin silinmesini istiyor
// musunuz?" with "İŞLEM GERİ ALINAMAZ!" on the next line, and on "Evet" marks the row deleted
// with the moment and the logged-in user. True when marked.
bool fnk_SeriNoSil(int seriNoId);
