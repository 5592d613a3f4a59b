#pragma once
// The stock card's "Stok Geçmişi" page and the movement history screen: the first 1000 live
// journal rows of one card in the movement lists' one select (account, card and warehouse columns
// joined, the computed line amounts), oldest first.
//
// Invariants: only rows of this card (STOKID, bound) that are not deleted; ordered by TARIH, then
// CARIHAREKETID, so the rows cut off are always the newest and the order never changes between
// two listings.
namespace db {
class Dataset;
}

inline constexpr int kStokGecmisiSiniri = 1000;

// Opens the statement into `d` (the movement lists' fields) under the wait cursor. False when it failed
// (shown) or the card has no id (the list is then closed).
bool fnk_StokGecmisiAc(db::Dataset& d, int stokId);
