#pragma once
// The rules of an income or expense row (a kind-8 journal row) in plain C++, so that tests drive
// them without a window: an entry (no payment code; income ISLEMKODU 0 in BORC, expense 1 in
// ALACAK) and a payment or collection of an entry (payment code 1 cash box or 2 bank account,
// ODEMEYAPILANHAREKETID the entry's id; a payment of an expense ISLEMKODU 0, a collection of an
// income 1). The entry form and the payment form wire their controls to these.
//
// Invariants: a saved row holds its amount in TUTAR, on its side in BORC or ALACAK and in the
// CALC_ columns; its CARIID and UNVAN are the linked account of its card at the moment of the
// save, and the entry and its live payments are on that account together; a row with a payment
// code names one live cash box or bank account of that kind, id and name from the same box.
// Every save (the row, its document number, the move of its group) is one transaction: all or
// nothing. The paid amount of the row query is computed and never written. Values are bound.
#include <QString>
#include <QVariantMap>

#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the row query

// Declares the columns of the kind-8 row and the computed paid amount HSB_GGOdenenTutar (out of
// the generated select list). Call while closed.
void fnk_GGSatirAlanlariKur(db::RowSet& har);
// The live row id with its paid amount (its live payments, as the entries list counts them) into
// the row query; empty when there is none (id 0 gives an empty query to insert into). False when the statement failed.
bool fnk_GGSatirAc(db::Dataset& har, int cariHareketId);
// Whether the row query holds a row to show or save: a saved one, or the one being inserted.
bool fnk_GGSatirVar(const db::RowSet& har);
// What is still open on the saved entry: TUTAR − HSB_GGOdenenTutar, in kuruş.
double fnk_GGKalanOdeme(const db::RowSet& har);
// The same while the entry form is typed in: the amount the save makes the entry's TUTAR
// (fnk_GGTutari) less what is paid.
double fnk_GGGirisKalani(const db::RowSet& har);

// The VAT of the entry as a stock line of one unit at the amount BFIYAT computes it: inside the
// amount when the entry's VAT-included flag is on (and for a row paid at once), on top of it when
// off; and the entry's amount with it (TUTAR: BFIYAT, or BFIYAT plus the VAT on top). In kuruş.
double fnk_GGKdvTutari(const db::RowSet& har);
double fnk_GGTutari(const db::RowSet& har);

// The live payments of an entry (TARIH, ODEMETARIHI, ACIKLAMA, TUTAR, PARABIRIMID, KASABANKAADI),
// oldest first.
void fnk_GGOdemeListesiAlanlariKur(db::RowSet& liste);
bool fnk_GGOdemeListesiAc(db::Dataset& liste, int girisId);

// ---- the card

// The card stokId (deleted ones too) as the card picker gives a row: STOKID, STOKKODUTXT,
// STOKADI, BARKOD, DEFAULT_ISLEMKODU, BAGLICARIID, BAGLICARIUNVAN, GG_TUTAR; empty when missing.
QVariantMap fnk_GGKart(int stokId);

// ---- a new row and choosing the card

// Appends a new entry: no account, kind 8, today, amounts 0, the company's currency; the side
// islemKodu without a payment code, else the cash side (0 for an expense, 1 for an income).
void fnk_GGYeniGiris(db::Dataset& har, int islemKodu, int odemeKodu);
// Puts a chosen card on the row: the side follows the card; its id, code, tracking number and
// name, the name as description, its linked account; a card with a fixed amount fills the amount.
void fnk_GGKartUygula(db::RowSet& har, const QVariantMap& kart);
// Appends a payment (islemKodu the list's side: 0 income, 1 expense; odemeKodu 2 a bank account,
// any other a cash box) of the entry held by `giris` (a row query positioned on it): the entry's
// card, currency and account, its card name + " ÖDEME", the open amount, today as the date and
// the payment date.
void fnk_GGYeniOdeme(db::Dataset& har, const db::RowSet& giris, int islemKodu, int odemeKodu);

// ---- payment kind and cash accounts

// The live cash boxes (1) or bank accounts (2) with their remainder in the given currency
// (TT_KalanTutar), one row per account, in id order.
void fnk_GGKasaListesiAlanlariKur(db::RowSet& liste);
bool fnk_GGKasaListesiAc(db::Dataset& liste, int tur, const QString& paraBirimi);
// Where a choice of payment kind settles: "ÖDEME YOK" (0) is taken as a cash box; a kind without
// accounts, or whose area the user's rights close, gives way to the other kind; with no cash box
// and no bank account at all the kind is 0 and `mesaj` says so (with both areas closed, the
// rights' refusal). Asked once per choice, so it cannot go round in a loop.
struct TGGOdemeSekli {
    int kod = 0;
    QString mesaj;
};
TGGOdemeSekli fnk_GGOdemeSekliBelirle(int istenen);
// The message when there is no cash box and no bank account.
QString fnk_GGKasaYokMesaji();
// The captions of "İşlem Türü" (side 0, side 1) for the payment kind.
std::pair<QString, QString> fnk_GGOdemeTarafYazilari(int odemeKodu);
// The caption of the payment place panel: "KASA İŞLEMİ" or "BANKA İŞLEMİ".
QString fnk_GGOdemeSekliYazisi(int odemeKodu);

// ---- the document number

// The counter of the row's number: "GiderEvrakNo" / "GelirEvrakNo" for an entry by its side,
// "GelirOdemeEvrakNo" (collection) / "GiderOdemeEvrakNo" (payment) for a payment row.
QString fnk_GGEvrakSayaci(const db::RowSet& har, bool odemeFormu);
// The number button: an empty EVRAKNO takes the next number of its counter. True when it did.
bool fnk_GGEvrakNoVer(db::RowSet& har, bool odemeFormu);

// ---- checks and saving

enum class TGGAlan { Yok, Kart, OdemeTarihi, Tutar, KasaBanka, ParaBirimi };
struct TGGKontrol {
    TGGAlan alan = TGGAlan::Yok; // the field to put the focus on
    QString mesaj; // empty: nothing stops the save
};
// Why the currency and the card of the saved entry in `har` cannot change: its live payments were
// made in its currency for its card and keep them, so a change of the entry alone would leave it
// unpaid and open to be paid again. Empty when the entry has no live payment (or is not saved).
QString fnk_GGGirisKilidi(const db::RowSet& har);
// The entry form's " KAYDET": a card, a payment date with a payment code, then the currency and
// the card as stored while the entry has live payments (fnk_GGGirisKilidi), and then a cash
// account of the kind.
TGGKontrol fnk_GGGirisKontrol(const db::RowSet& har);
// The payment form's: the same with an amount other than 0 ("Gider tutarı Sıfır Olamaz") before
// the cash account, which a payment row always needs.
TGGKontrol fnk_GGOdemeKontrol(const db::RowSet& har);

// The before-save step and the post, in one transaction with the number taken and the move of the
// entry's group (the entry and its live payments) to the card's linked account; on failure the
// user is told, nothing stays written and the row is back as typed. The saved row's id, or 0.
int fnk_GGGirisKaydet(db::Dataset& har);
int fnk_GGOdemeKaydet(db::Dataset& har);
