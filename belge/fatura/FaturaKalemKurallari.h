#pragma once
// The rules of an invoice's lines as the entry form uses them: the line dataset and its columns,
// adding by picker, barcode or name through the posting core's invoice line routine, the
// new-line defaults, the steps before and after a store, the two units, the discount entered as
// an amount, the exemption and withholding codes, deleting a line with its additional taxes, and
// the refusals on lines billed from a despatch note. The form wires the grid to them; tests drive
// them on a dataset.
//
// Invariants: a line store, add or delete is one transaction with its stock check, its recompute,
// its tax sums and the invoice's stored totals and posting row, and a store writes only the changed
// columns by key; a line delete takes its additional taxes in the same transaction; a unit whose
// factor is not above 0 is refused; typed text is bound.
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace db {
class Dataset;
class RowSet;
} // namespace db
struct TBelgeBaslikDegerleri;

// Opens the line dataset of an invoice: its live kind-3 lines with the account and stock join
// columns and the computed HSB_ fields (TfonkKontrol::fnkStokHar_CalcAlanlariKur), on the shared
// connection, writing to the journal by its key. Throws when the database cannot be read.
void fnk_FaturaKalemleriAc(db::Dataset& kalemler, int vFaturaID);

// The messages on lines billed from a despatch note (empty when the line is not one).
QString fnk_IrsaliyeKalemiDuzeltilemez(const db::RowSet& kalem); // "Bağlı İrsaliye Hareketi Düzeltilemez. ..."
QString fnk_IrsaliyeKalemiSilinemez(const db::RowSet& kalem); // "Bağlı İrsaliye Hareketi Silinemez. ..."

// Adds an item through the core's invoice line routine on the stored header: by picker (stock id,
// mode "NEW") or by barcode (text, mode "UPDATE"). The new or raised line's id; 0 when nothing was
// added (said so). The add and the invoice's stored totals and posting row are one transaction.
int fnk_FaturaKalemEkleStokId(db::RowSet& baslik, int stokId);
int fnk_FaturaKalemEkleBarkod(db::RowSet& baslik, const QString& barkod);

// Fills the line being edited from a stock card: by id, else by the whole name, else by barcode
// (or scale-barcode prefix), else the one card whose name, code or barcode holds the typed text.
// False with "Stok Kartı Bulunamadı" shown when none, or a word to choose from the list when the
// text is in several cards; the typed name then gives way to the name of the line's card (empty
// when it has none), so that it is never stored as the line's name.
bool fnk_FaturaKalemStokDoldur(db::RowSet& kalem, int stokId, const QString& yazilan);

// The new-line defaults from the stored header (kind 3, quantity 1, "ADET"/"C62", "X" 1, VAT
// included at 20, no withholding, header's number, date, key, currency and warehouse).
void fnk_FaturaKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik);
// The same for any document's line: `bagKolonu` the header's key the line carries (FATURAID,
// SIPARISID ...), `tur` the line's kind.
void fnk_BelgeKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik, const QString& bagKolonu, int tur);

// A line that does not use withholding keeps no withholding code, text or shares.
void fnk_FaturaKalemTevkifatTemizle(db::RowSet& kalem);

// The check of the typed values before a document line is stored: empty when it may be stored,
// else the message. No line takes what the core's line check refuses (a unit price below 0,
// discount and VAT rates outside 0-100, a withholding above the VAT) or a quantity below 0; an
// order line also needs a quantity above 0.
QString fnk_BelgeKalemDegerKontrol(const db::RowSet& kalem);

// The line store of the documents without stock checks or additional taxes (orders, despatch
// notes): withholding data cleared when not used, the store by key and the line's recompute in one
// transaction. False when it failed (said so; the line stays as typed), when a value is refused
// (said so), when the document was deleted meanwhile (said so, read in the store's transaction)
// or for a new line without an item (dropped, nothing said: nothing was chosen).
// `toplamlar` (given the line's id) writes the document's stored totals from its lines in the same
// transaction, so that the header never lags behind them; it throws on failure.
bool fnk_BelgeKalemKaydet(db::RowSet& kalem, const std::function<void(int)>& toplamlar = {}, bool stoksuzKalir = false);
// That totals step for a document whose lines carry its id in `idKolonu` (SIPARISID, IRSALIYEID):
// reads the document of the line (live or just marked deleted) and writes its totals with `yaz`.
std::function<void(int)> fnk_BelgeKalemToplamlari(const QString& idKolonu, const std::function<void(int)>& yaz);
// A line added by the core's add (`ekle` returns its id, 0 when nothing was added and said why)
// and the document's totals (`toplamlar`, as above) in one transaction: the line's id, or 0.
int fnk_BelgeKalemEkle(const std::function<int()>& ekle, const std::function<void(int)>& toplamlar);
// The header's values the lines of an order or despatch note take, as the form holds them.
TBelgeBaslikDegerleri fnk_BelgeBaslikDegerleri(const db::RowSet& b);
// The core's add of an order or despatch line by item id, or by barcode (blank: nothing, 0), with
// the document's totals (`toplamlar`, as above) in the same transaction: the line's id, or 0.
enum class TBelgeKalemTuru { Siparis, Irsaliye };
int fnk_BelgeKalemEkleStokId(
    db::RowSet& baslik, int stokId, TBelgeKalemTuru tur, const std::function<void(int)>& toplamlar);
int fnk_BelgeKalemEkleBarkod(
    db::RowSet& baslik, const QString& barkod, TBelgeKalemTuru tur, const std::function<void(int)>& toplamlar);
// Their "  KAYIT SİL  ": asks `soru` (by default "Kalem Hareketini SİLMEK İSTİYOR MUSUNUZ?.") and marks the one live
// line that `kosul` (with "?" for the id first) picks deleted. False on "Hayır" or a failure
// (said with `hataMesaji`).
bool fnk_BelgeKalemSil(int cariHareketId, const QString& kosul, const QString& hataMesaji,
    const std::function<void(int)>& toplamlar = {}, const QString& soru = {});

// The steps before a store (automatic description in the Turkish locale, exemption default or
// clearing, withholding clearing, the line's additional taxes recomputed on it and summed by
// EkVergiKurallari.h), then the core's stock check, the store by key, the recompute and the
// invoice's stored totals and posting row, in one transaction; the after-store step (balance-cache
// queue, last price) after the commit. `istisna` is the exemption list's current row (kodu,
// aciklama) or empty. True when stored; false when refused (said so; the line stays as typed) or
// failed (said so; nothing kept, and a line the failure caught after its post is typed in again on
// the reloaded dataset). A grid's own post may be routed here through the dataset's postScope.
bool fnk_FaturaKalemKaydet(db::RowSet& kalem, const QVariantMap& istisna);

// The two units: the unit rows of an item (base unit first with id 0, "X", 1; then its live extra
// units), and the conversions between the entered and the base values.
struct TFaturaBirim {
    int ekBirimId = 0;
    QString birim;
    QString birimKodu;
    QString islem; // "X" or "/"
    double katsayi = 1;
};
QList<TFaturaBirim> fnk_FaturaKalemBirimleri(int stokId);
// Copies the unit into the line's second-unit columns and recomputes the base values. Empty when
// done; else the message refusing a factor that is not above 0 (nothing changed).
QString fnk_FaturaKalemBirimSec(db::RowSet& kalem, const TFaturaBirim& birim);
// After "MİKTAR" or "BİRİM FİYAT" was entered: the base values from the entered ones.
void fnk_FaturaKalemTemeleCevir(db::RowSet& kalem);
// After "TEMEL MİKTAR" or "TEMEL B. FİYAT" was entered: the entered values from the base ones.
void fnk_FaturaKalemGirileneCevir(db::RowSet& kalem);

// The discount entered as an amount: rate = amount × 100 ÷ (price excluding VAT × quantity before
// discounts) into ISKORAN1, the other four rates 0. Empty when applied; else the message
// ("Iskonto uygulanacak bir tutar yok" or the refusal of an amount below 0 or above the base).
QString fnk_FaturaKalemIskontoTutari(db::RowSet& kalem, double tutar);

// The exemption and withholding code lists of the fixed definitions (the often-used rows, or every
// row while none is ticked as often used): kodu, aciklama (and payOran, paydaOran for withholding).
QList<QVariantMap> fnk_IstisnaKodlari();
QList<QVariantMap> fnk_TevkifatKodlari();
// Copies a chosen code into the line (an empty map clears the exemption).
void fnk_FaturaKalemIstisnaSec(db::RowSet& kalem, const QVariantMap& kod);
void fnk_FaturaKalemTevkifatSec(db::RowSet& kalem, const QVariantMap& kod);

// The grid's item lookup: at most 10 live, not retired stock cards (no services) whose name,
// code or barcode holds the typed text anywhere (literally: "%" and "_" are plain), names that
// begin with it first, then by name, with the group name; the bound values go to `params`. No
// text lists the first 10 by name.
QString fnk_FaturaStokAramaSorgusu(const QString& yazilan, QVariantList& params);
// The ids that lookup offers for a typed text, in its order (none for an empty text).
QList<int> fnk_FaturaStokAdaylari(const QString& yazilan);

// Marks the line and its additional taxes deleted and writes the invoice's totals and posting row,
// in one transaction. False when it failed (said so).
bool fnk_FaturaKalemSil(int cariHareketId);
