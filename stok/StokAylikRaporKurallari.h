#pragma once
// The monthly stock report's rules: one row per stock, side (sale or purchase) and currency of a
// year, the quantity and the amount of each month and of the whole year, with the card's details
// beside them. The year list is the monthly account report's (fnk_AylikRaporYillari).
//
// Invariants: live rows of stock purchases and sales, invoice and despatch lines, retail lines and
// production rows (kinds 1, 3, 7, 9) count, warehouse transfers never; quantities are in the base
// unit and amounts are never converted between currencies; a month without rows shows 0. Typed
// text, the currency, the listed stocks and the group are bound, LIKE patterns match literally.
#include "cari/CariBakiye.h"
#include "core/data/VeriSeti.h"
#include "stok/StokKartGiris.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace db {
class RowSet;
}

// The search-field menu's items in order: caption, key ("StokAdi" ...), column.
const QList<TCariAramaAlani>& fnk_StokAylikAramaAlanlari();
// "İŞLEM TÜRÜ", index 0 to 2: every row, sales (ISLEMKODU 0), purchases (ISLEMKODU 1).
QStringList fnk_StokAylikIslemTurleri();

struct TStokAylikArama {
    int yil = 0;
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
    int grupId = 0; // "Stok Grubu": 0 every group
    QString metin;
    QStringList alanlar; // keys of the ticked fields
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA)
    int islemTuru = 0;
    QList<int> stoklar; // "LİSTELENECEK STOKLAR"; none: every stock
};

TSorgu fnk_StokAylikRaporSorgusu(const TStokAylikArama& a);

// The month stems of the result's columns, m = 0 the year's total, 1 to 12 the months: "TOPLAM",
// "OCAK", ..., "ARALIK" (name + "_TUTAR" and name + "_MIK").
QString fnk_StokAylikKolonu(int m);
// Declares the result's columns so the grid has them before the first search. Call while closed.
void fnk_StokAylikRaporAlanlariKur(db::RowSet& r);

// The stocks a closed picker adds to "LİSTELENECEK STOKLAR" (id and name): its ticked rows, else
// the row under its cursor; nothing when it was left without a choice.
QList<std::pair<int, QString>> fnk_AylikSecilenStoklar(const TStokSecim& secim);

// The print menu: caption and template.
QList<std::pair<QString, QString>> fnk_StokAylikSablonlari();
