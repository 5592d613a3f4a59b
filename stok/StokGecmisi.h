#pragma once
// The stock card's "Stok Geçmişi": the first 1000 live journal rows of one card with the
// account, card and warehouse columns joined, oldest first.
//
// Invariants: only rows of this card (STOKID, bound) that are not deleted; ordered by TARIH, then
// CARIHAREKETID, so the rows cut off are always the newest and the order never changes between
// two listings.
#include <QString>
#include <QVariantList>

namespace db {
class Dataset;
}

inline constexpr int kStokGecmisiSiniri = 1000;

// The statement in the program's dialect; the card id goes to `params`.
QString fnk_StokGecmisiSorgusu(int stokId, QVariantList& params);
// Opens the statement into `d` (one field per column) under the wait cursor. False when it failed
// (shown) or the card has no id (the list is then closed).
bool fnk_StokGecmisiAc(db::Dataset& d, int stokId);
