#pragma once
// The rules of product recipes (UrunRecete) in plain C++, for the editor, the list, the picker and
// the production screens: a header row (ANARECETEID 0) and its component rows (ANARECETEID = the
// header's RECETEID) in one table.
//
// Invariants:
// - Rows are never removed: a delete marks SILINDI with the time and the user, and a deleted
//   component counts nowhere (editor, list, cost, runs, plans).
// - New rows write ANARECETEID and SILINDI themselves; nothing relies on column defaults.
// - A header's batch quantity (MIKTAR) is above 0 whenever it is stored: every cost, run and plan
//   divides by it.
// - A component's stored KDVTUTAR and NETTUTAR are worked out from its quantity, price, VAT rate
//   and flag on every post.
// - Typed search text is a bound literal pattern, never part of a statement's text.
#include "core/data/VeriSeti.h"

#include <QString>
#include <QVariantMap>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- a component's amounts

struct TReceteSatirTutari {
    bool bos = true; // no price: both amounts stay empty
    double netTutar = 0; // with VAT
    double kdvTutar = 0;
};
// quantity × price; the VAT taken out of it (included) or put on top (excluded).
TReceteSatirTutari fnk_ReceteSatirTutari(double miktar, double bfiyat, bool kdvDahil, double kdvOran);

// ---- the cost

struct TReceteMaliyet {
    double toplam = 0; // "Toplam Maliyet :": Sum(NETTUTAR) of the live components
    double birim = 0; // "1 Birim Maliyet :": the total over the batch quantity; 0 unless both are above 0
};
// The cost of recipe `receteId` with batch quantity `partiMiktari`; zeros when the read failed
// (shown).
TReceteMaliyet fnk_ReceteMaliyeti(int receteId, double partiMiktari);

// ---- the editor's rows

// Declares every UrunRecete column on a closed query (those it lacks).
void fnk_ReceteAlanlariKur(db::RowSet& r);
// The same for the component list, with the shown amounts HSBNetTutar and HSBKDVTutar worked
// out for every row, and the post handler that stores KDVTUTAR and NETTUTAR.
void fnk_ReceteKalemAlanlariKur(db::RowSet& r);
// Sets the header query's handlers: a new row writes ANARECETEID 0 and SILINDI False, and a post
// with a batch quantity not above 0 is refused with fnk_RecetePartiMesaji().
void fnk_ReceteBaslikKurallariniKur(db::RowSet& baslik);

// The live header `receteId` (empty when it is missing or deleted). False when the read failed.
bool fnk_ReceteBaslikAc(db::Dataset& baslik, int receteId);
// Starts a new header: "YENİ REÇETE", now, produced, batch 1, no price or VAT.
void fnk_ReceteYeni(db::Dataset& baslik);
// The live components of recipe `receteId`, in the order they were added.
bool fnk_ReceteKalemleriAc(db::Dataset& kalemler, int receteId);

// The refusal of a batch quantity that is not above 0.
QString fnk_RecetePartiMesaji();
// " HAREKET KAYDET"'s check of the header: the message that stops it, empty when it may go on.
QString fnk_ReceteKaydetKontrol(const db::RowSet& baslik);
// Posts the header when it is being edited or inserted. False when it was refused (shown) or the
// write failed (shown).
bool fnk_ReceteBaslikKaydet(db::RowSet& baslik);

// A picked stock card (the picker's row by upper-case name) onto the header: the product.
void fnk_ReceteUrunuKoy(db::RowSet& baslik, const QVariantMap& kart);
// Posts the component being edited or inserted. False when the write failed (shown).
bool fnk_ReceteKalemKaydet(db::RowSet& kalemler);
// Starts a component of recipe `receteId` from a picked card: consumed, quantity 1, the card's
// first purchase price, its VAT rate and purchase-price flag. A component still being edited is
// posted first; false when that failed.
bool fnk_ReceteKalemiEkle(db::Dataset& kalemler, int receteId, const QVariantMap& kart);
// The current component takes the picked card (quantity and side kept).
void fnk_ReceteKalemStokDegistir(db::RowSet& kalemler, const QVariantMap& kart);
// "SİL": asks (buttons "Evet", "Hayır"); only "Evet" marks the current component deleted, which
// then leaves the list. True when it was marked.
bool fnk_ReceteKalemiSil(db::Dataset& kalemler, int receteId);

// ---- the list and the picker

// The side of a recipe's product: "STOK GİRER" when produced, "STOK ÇIKAR" when consumed (0).
QString fnk_ReceteTarafMetni(int islemKodu);

// Live headers, the typed text matched in RECETEADI, in RECETEID order.
TSorgu fnk_ReceteAramaSorgusu(const QString& kolonListesi, const QString& aramaMetni);
bool fnk_ReceteAramaAc(db::Dataset& d, const QString& aramaMetni);

// " KAYIT SİL": asks (buttons "Evet", "Hayır"); only "Evet" marks the recipe's components and
// header deleted, in one transaction. Id 0 says "Silmeye Uygun Reçete Bulunamadı". True when it
// was deleted.
bool fnk_ReceteSil(int receteId);

// ---- for the production screens

struct TReceteBilgisi {
    bool var = false; // live header
    int receteId = 0;
    QString receteAdi;
    int islemKodu = 1;
    int stokId = 0;
    QString stokAdi, stokBirim, stokBirimKodu, stokKodu, barkod;
    double miktar = 0; // batch quantity
    double bfiyat = 0;
    bool kdvDahil = false;
    double kdvOran = 0;
};
// The header row `receteId`, deleted or not (var tells). Throws on a failed read.
TReceteBilgisi fnk_ReceteBilgisi(int receteId);
// Its live components in the order they were added (the same fields). Throws on a failed read.
QList<TReceteBilgisi> fnk_ReceteKalemleri(int receteId);
