#pragma once
// The rules of the monthly income and expense accrual view in plain C++: one line per live card of
// the side with what was booked on it in a month of the year and what was paid or collected in
// that month, beside the card's monthly settings.
//
// Invariants: every live card of the side is listed (no limit); the month covers its whole last
// day; the sums take every live journal row of the card, whatever its kind, by TARIH; the group
// and the side are bound, never part of the text.
#include "core/data/VeriSeti.h"

#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

struct TGGTahakkukArama {
    int islemKodu = 1; // 0 income cards, 1 expense cards
    int yil = 0; // the current year in the view
    int ay = 1; // 1..12
    int grupId = 0; // 0 "Tümü"
    bool islemYapilmayanlar = false; // "Bu Ay işlem yapılmayanları göster"
};


// Declares the card columns, the month's sums HSB_BuAyTahakkuk, HSB_TopBorc, HSB_TopAlacak,
// HSB_TopMiktar, the group name HSB_GrupAdi and the computed HSB_KalanTutar (booked minus paid in
// the month). Call while closed.
void fnk_GGTahakkukAlanlariKur(db::RowSet& r);
// kolonListesi is the generated select list (alias "tblMAIN").
TSorgu fnk_GGTahakkukSorgusu(const QString& kolonListesi, const TGGTahakkukArama& a);
// False when the statement failed (the error window said why).
bool fnk_GGTahakkukAc(db::Dataset& d, const TGGTahakkukArama& a);
