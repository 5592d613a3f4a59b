#pragma once
// The stock status report's rules in plain C++, so that tests drive them without the window: the
// search-field menu, the module choices, the report statement (per card and currency: quantities
// in, out and remaining, average purchase and sale prices, totals, cost of sales, profit,
// discounts and VAT) and the grand totals per currency, and the print menu.
//
// Invariants:
// - Rows are counted by the balance rule's status-report presets: live rows of kinds 1, 3, 7 and 9
//   without warehouse-transfer rows unless asked for, or one module's rows; the grand totals count
//   every such row, transfer rows too, whatever the filters.
// - An average is 0 when its amount sum is not above 0 or its quantity sum is 0, and the stock
//   value of a card is 0 when its incoming quantity sum is 0: nothing ever divides by 0.
// - Typed text, the currency, the group, card ids and dates are bound; LIKE patterns match the
//   typed text literally. Typed text with no ticked field adds nothing.
#include "cari/CariBakiye.h"
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The search-field menu's items in order: caption, key ("StokAdi" ...), column of the journal row.
const QList<TCariAramaAlani>& fnk_StokDurumAramaAlanlari();
// "Modül Filtrele": "Stok Hareketleri", "Fatura Hareketleri", "Üretim Hareketleri", "Depo Hareketleri".
QStringList fnk_StokDurumModulleri();

struct TStokDurumArama {
    QString metin; // the search box
    QStringList alanlar; // keys of the ticked fields
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA)
    TTarihAraligi kayitTarihi; // on TARIH, whole days
    QList<int> stoklar; // "LİSTELENECEK STOKLAR"; none: every card
    int grupId = 0; // 0 "Tümü", else the card group (GRUP_ID1)
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
    bool modulFiltrele = false; // "Modül Filtrele" ticked
    int modul = 0; // index of fnk_StokDurumModulleri
    bool transferDahil = false; // "Depo Transferlerini Dahil Et" (without a module)
};

// The report statement; its values in params.
TSorgu fnk_StokDurumSorgusu(const TStokDurumArama& a);
// The grand totals per currency ("HESAPLA"), independent of every filter; transfer rows stay out.
QString fnk_StokDurumGenelToplamSorgusu();

// Declares the report's columns on the closed data set.
void fnk_StokDurumAlanlariKur(db::RowSet& r);
// Declares the grand totals' columns on the closed data set.
void fnk_StokDurumToplamAlanlariKur(db::RowSet& r);
// Opens the report; false when it failed (the error window said why).
bool fnk_StokDurumAc(db::Dataset& d, const TStokDurumArama& a);
// Opens the grand totals; false when it failed.
bool fnk_StokDurumToplamAc(db::Dataset& d);

// The print menu: caption and template ("stok/stokrap-stokdurumraporu1.fr3" ...).
QList<std::pair<QString, QString>> fnk_StokDurumSablonlari();
