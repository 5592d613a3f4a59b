#pragma once
// The stock card's "Stok Geçmişi" page and the movement history screen: the newest 1000 live
// journal rows of one card in the movement lists' one select (account, card and warehouse columns
// joined, the computed line amounts), shown oldest first.
//
// Invariants: only rows of this card (STOKID, bound) that are not deleted; ordered by TARIH, then
// CARIHAREKETID (rows without a date first), so the rows cut off are always the oldest and the
// order never changes between two listings.
namespace db {
class Dataset;
}

inline constexpr int kStokGecmisiSiniri = 1000;

// Opens the statement into `d` (the movement lists' fields) under the wait cursor. False when it failed
// (shown) or the card has no id (the list is then closed).
bool fnk_StokGecmisiAc(db::Dataset& d, int stokId);
