#pragma once
// The cash book's rules in plain C++, so that tests drive them without the window: the account
// query of a kind, the in and out lists of one account, the defaults and the checks of a row
// typed into a list, saving a list, and the rows a list may send to the collection editor.
//
// Invariants: the book's account is the first account of the kind by id. A typed row writes every
// column the journal's readers test (kind 0, not deleted, the book's cash account, the side's
// amount in TUTAR, the entry time) and is posted only when the user changed it and its amount is
// above 0; its document number is taken only after every check passed. Typed values (the
// currency) are bound, never part of a statement's text.
#include "cari/kasa/KasaTuruListe.h"
#include "core/ui/ListeTemeli.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The two lists: ISLEMKODU 1 (money in, "GİREN") and 0 (money out, "ÇIKAN").
enum TDefterTarafi { dtCikan = 0, dtGiren = 1 };

// The book's caption by kind: "Kasa Defteri", "Banka Defteri", "POS Defteri".
QString fnk_KasaDefteriBaslik(int tur);
// The cash picker's title by kind: "Kasa", "Banka", "Pos".
QString fnk_KasaDefteriSeciciBasligi(int tur);
// The print menu of a kind: caption and template name. Kind 1 prints the cash templates, kinds 2
// and 3 the bank templates.
QList<std::pair<QString, QString>> fnk_KasaDefteriSablonlari(int tur);

// ---- the account query: one row per account of the kind and movement currency

// Declare the columns with fnk_KasaTuruListeAlanlariKur (cari/kasa/KasaTuruListe.h).
using TDefterSorgu = TSorgu;
// The live accounts of kind `tur` (retired ones too), account `kasaId` alone when above 0, with
// the sum of ALACAK − BORC of all their live rows per currency (TT_KalanTutar); ordered by account
// id. Builds and opens it on the dataset's columns. False when it failed (the error window told why).
bool fnk_DefterKasaAc(db::Dataset& kasa, int tur, int kasaId);

// ---- the two lists

// Declares the journal columns the lists show and write (HSB_Unvan tag 1). Call while closed.
void fnk_DefterHareketAlanlariKur(db::RowSet& har);
struct TDefterListeSecenek {
    int kasaId = 0;
    int taraf = dtGiren;
    TTarihAraligi aralik; // ticked: ODEMETARIHI within the two days
    QString paraBirimi; // "-" or empty: every currency
};
// The live rows with a payment code of the account on the side, by payment date, then id.
TDefterSorgu fnk_DefterListeSorgusu(const QString& kolonListesi, const TDefterListeSecenek& s);
// Builds and opens the list (writes go to the journal table). False when it failed (shown).
bool fnk_DefterListeAc(db::Dataset& liste, const TDefterListeSecenek& s);

// ---- a typed row

// The book's account as its rows copy it.
struct TDefterHesabi {
    int kasaId = 0;
    int tur = 0; // 1 cash box, 2 bank account, 3 card terminal: the rows' payment code
    QString kasaAdi;
};
// The description a new row starts with, by side and payment code ("Nakit Tahsilat" ...
// "POS Ödeme").
QString fnk_DefterVarsayilanAciklama(int taraf, int odemeKodu);
// A new row's defaults: payment code = the account's kind, the side, today as record and payment
// date, no card, zero amounts, the description, the company currency, the book's account, kind 0
// and not deleted.
void fnk_DefterYeniSatir(
    db::RowSet& har, int taraf, const TDefterHesabi& hesap, const QDate& bugun = QDate::currentDate());
// Why a row may not post, or empty: a saved row the book does not type over (see
// fnk_DefterSatiriYazilir), no book's account, no payment date, an amount of 0 or less.
QString fnk_DefterKontrol(const db::RowSet& har);
// Before a row posts: the checks of fnk_DefterKontrol (a refusal is said, nothing changed); then
// TUTAR from the side's column, TARIH = ODEMETARIHI, the entry time of a new row, and an empty
// EVRAKNO takes the next number of "CariHareketEvrakNo". False refuses the post.
bool fnk_DefterKayitOncesi(db::RowSet& har);

// The list's handlers: new rows take fnk_DefterYeniSatir with the account `hesap` gives at that
// moment, posts go through fnk_DefterKayitOncesi within one transaction each (a grid leaving its
// row too), and after an open an empty list offers its new row while a list with rows shows its
// last.
void fnk_DefterListeOlaylariKur(db::RowSet& liste, int taraf, std::function<TDefterHesabi()> hesap);

// " KAYDET ": the rows the user changed in either list (an untouched one, the offered new row
// among them, is left alone) are checked first and then posted in one transaction: both are
// saved or neither, and a refusal or failure says so. 1 saved, 0 nothing to save, -1 refused or
// failed.
int fnk_DefterKaydet(db::Dataset& giren, db::Dataset& cikan);

// Whether the grid may type over the current row: a new row, or a saved plain row of the book
// (kind 0) that pays no document and is no transfer row. The others open through "DÜZELT".
bool fnk_DefterSatiriYazilir(const db::RowSet& liste);
QString fnk_DefterDuzeltmeMesaji();

// Whether the current row may go to the collection editor (edit or delete): a row of another
// module (HAREKETTURKODU not 0) says "Bu kasa işlemi buradan düzeltilemez. Lütfen İlgili Modüle
// Gidin"; a row still being inserted, or no row, is left alone silently.
bool fnk_DefterSatiriIslenebilir(const db::RowSet& liste);
// The delete question of a side.
QString fnk_DefterSilmeSorusu(int taraf);
