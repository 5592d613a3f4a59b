#pragma once
// The movements of one stock card (the card movements screen and the movement history): which
// rows are listed, the row shown ready on an empty list, and the row commands. Each command
// returns after showing its message through Dialogs, so tests drive it without a window.
//
// Invariants: every live row of the card is listed whatever its kind (invoice, order, retail,
// production and transfer rows too); the typed filters are bound, the description as a literal
// LIKE term; a row is opened once, in the editor that wrote it (the movement router), never in
// the purchase and sale dialog behind the router's back; the ready row of an empty list is
// never stored.
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"

#include <QString>
#include <QVariantList>

namespace db {
class Dataset;
class RowSet;
} // namespace db
struct TDepoBilgisi;

// The movement filter of the card movements screen.
struct TStokKartHareketArama {
    int stokId = 0;
    QString paraBirimi; // "-" or empty: every currency
    QString aciklama; // part of the description
    TTarihAraligi tarih; // whole days on TARIH when ticked
};

// The condition after the movement lists' select: the card's live rows, the filters, oldest first.
QString fnk_StokKartHareketKosulu(const TStokKartHareketArama& a, QVariantList& params);
// Opens the rows into `d` (the movement lists' fields); without a card the list is closed. False
// when the statement failed (shown) or there is no card.
bool fnk_StokKartHareketAc(db::Dataset& d, const TStokKartHareketArama& a);

// The movement history's card: the card's row with HSB_GIRSTOKMIK, HSB_CIKSTOKMIK and the
// remainder and status of the picker's count (every kind below 100 but 2, no transfer rows).
// Closed without a card; false when the statement failed (shown) or there is no card.
bool fnk_StokGecmisiKartAc(db::Dataset& d, int stokId);
// The history's two running columns over the rows shown: "KALAN MİK" (in - out quantity) and
// "KALAN TUTAR" (in - out amount), one total over every row whatever its currency.
TYuruyenBakiyeAyari fnk_KalanMiktarAyari();
TYuruyenBakiyeAyari fnk_KalanTutarAyari();

// The ready row of an empty list: the card, kind 1, today and now, a sale of 1 at 0 in the base
// unit "ADET"/"C62" (factor "X" 1), VAT included at 20 %, the company currency, the first live
// warehouse. No key, account, number or deleted mark.
void fnk_StokKartYeniSatir(db::RowSet& r, int stokId, const QString& paraBirimi, const TDepoBilgisi& depo);

// " KAYIT SİL " and "Hareket SİL": an open list without stored rows says "Silmeye Uygun Kayıt
// Bulunamadı"; otherwise the router deletes the row at the cursor (with its own question).
// Returns the id of the row the list should reload on.
int fnk_StokHareketSil(db::Dataset& d);
// "  DÜZELT  " and "Hareket Düzelt": the row at the cursor through the router, once. Returns the
// row's id (0 without a stored row: nothing opened).
int fnk_StokHareketDuzelt(const db::Dataset& d);
// "Stok Profili": the row's card in the profile, else "Uygun Stok Kart Bulunamadı".
void fnk_StokHareketProfil(const db::Dataset& d);
// "Cari Düzelt": the row's account in the account card; nothing without one.
void fnk_StokHareketCariDuzelt(const db::Dataset& d);
// "Cari Hareketlere Git": the row's account statement as a tab, else "Uygun Cari Kart Bulunamadı".
void fnk_StokHareketCariyeGit(const db::Dataset& d);
