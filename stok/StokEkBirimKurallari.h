#pragma once
// The extra units of one stock card (StokKart_EKBIRIMLER) as the card's "Stok Birimleri" grid
// edits them: the list of the card's live rows, a new row's defaults, the factor check before
// every post, and the three buttons.
//
// Invariants: no row with a factor of 0 or below is ever written (a conversion divides by it);
// a row being marked deleted is not held back by its factor, so an old row stored with 0 can
// still go. The card id is bound, never part of the statement's text.
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// Declares the columns of the grid's query.
void fnk_EkBirimAlanlariKur(db::RowSet& r);
// Opens the live extra units of card stokId (SILINDI False, BAGLI_STOKID), in id order. False
// when the statement failed (shown).
bool fnk_EkBirimleriAc(db::Dataset& d, int stokId);
// A new row: the card, factor 1, "X", "ADET", "C62", not deleted.
void fnk_EkBirimYeni(db::RowSet& r, int stokId);
// Before every post: the factor check (its message shown, the row kept as typed), unless the row
// is being marked deleted. False refuses the post.
bool fnk_EkBirimKaydetOncesi(db::RowSet& r);

// "Ekle": appends a row, only while the list is open. False when it is not.
bool fnk_EkBirimEkle(db::Dataset& d);
// "Sil": asks "Ek Birim Silinecek. Devam etmek istiyor musunuz?" (Evet/Hayır); on "Evet" drops
// what was typed in the row, marks the stored row SILINDI True and reloads the list (a row never
// saved just goes). True when a row went.
bool fnk_EkBirimSil(db::Dataset& d);
// "Kaydet": posts a pending row and shows "KAydedildi.."; a refused post shows its reason only.
// True unless refused.
bool fnk_EkBirimKaydet(db::Dataset& d);
