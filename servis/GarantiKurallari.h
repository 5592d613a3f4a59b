#pragma once
// A warranty record (GARANTIFORM) without a window: opening it new or by id, what a serial, a
// stock card or an account puts into it, the page checks, the number and the save. The editor
// (GarantiEkleDuzeltU.h) only wires its controls to these.
//
// Invariants: the product and the customer are filled together from their source, never half;
// the customer's CARIID always names the account whose name the record shows (0 when typed in by
// a serial with no account). A number from the counter "GarantiEvrakNo" is taken in the save's
// transaction: a save that fails gives it back and leaves the record as it was typed.
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db
struct TSeriNoBilgisi;

inline constexpr char16_t kGarantiSayaci[] = u"GarantiEvrakNo";

// Declares the record's columns on a closed query (those it lacks).
void fnk_GarantiAlanlariKur(db::RowSet& r);

// Opens `kayit` on the record `id` (0: no row). False when the query failed.
bool fnk_GarantiKayitAc(db::Dataset& kayit, int id);
// A new record appended to the opened query: today, not handed back, the fault and solution
// texts of a fresh form.
void fnk_GarantiYeniVarsayilanlari(db::RowSet& kayit);

// The customer as the record keeps it.
struct TGarantiMusteri {
    int cariId = 0;
    QString unvan, adres, sehir, ilce, tel1, tel2;
};
// Name, address, "city / district", both phones and CARIID.
void fnk_GarantiMusteriYaz(db::RowSet& kayit, const TGarantiMusteri& m);
// What the serial lookups found: the stock card gives product and product number, the account
// the customer. Nothing found changes nothing.
void fnk_GarantiSeriNoUygula(db::RowSet& kayit, const TSeriNoBilgisi& b);
// "Stok Seç..": the card's name and code; the serial no longer belongs to the product.
void fnk_GarantiStokUygula(db::RowSet& kayit, const QString& stokKodu, const QString& stokAdi);

// "DEVAM" of the product page and of the customer page: the refusal, empty when it may go on.
QString fnk_GarantiUrunSayfasiKontrol(const db::RowSet& kayit);
QString fnk_GarantiMusteriSayfasiKontrol(const db::RowSet& kayit);
// "KAYDET": the refusal of a record without product or customer, empty when it may be saved.
QString fnk_GarantiKaydetKontrol(const db::RowSet& kayit);
// The question of a save without a number.
QString fnk_GarantiNoSorusu();
bool fnk_GarantiNoBos(const db::RowSet& kayit);

// "Oto.Kod Ver": shows the counter's next number in GARANTIEVRAKNO (taken only by the save); with
// `sadeceBossa` (the setting "Kod bölümü boşsa otomatik kodu aktar.") a number present stays.
// The number shown, empty when nothing changed.
QString fnk_GarantiOtoNoGoster(db::RowSet& kayit, bool sadeceBossa);

// Posts the record in one transaction; with `numaraAl` the counter's next number is taken first
// and written into GARANTIEVRAKNO. The saved record's id, 0 when it failed (the record stays as
// typed, its number too).
int fnk_GarantiKaydet(db::Dataset& kayit, bool numaraAl);
