#pragma once
// The rules of the retail line editor ("Satış Hareketi") in plain C++, so that tests drive them
// without the window: one journal line of kind 7 of a stored retail sale.
//
// Invariants: only a live kind-7 line of a sale is opened for editing; a line is saved with a unit,
// a quantity above 0 (in the base unit), an account and a card, and its post, the posting core's
// recompute of its stored columns and the sale's totals are written in one transaction, or nothing
// is and the line stays as typed. Every value is bound.
#include "core/posting/FonkKontrol.h"

#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The live retail sale satisId (FATURAID, CARIID, UNVAN, TARIH, DEPOID, DEPOADI, EVRAKNO, REF_NO,
// PARABIRIMID); empty when there is none. False when the statement failed (shown).
bool fnk_PerkHareketBaslikAc(db::Dataset& baslik, int satisId);

// The line hareketId with its card and account columns and the core's line figures (HSB_): a live
// kind-7 line of a sale; empty for 0, a missing line or any other row. False when it failed.
bool fnk_PerkHareketAc(db::Dataset& har, int hareketId);

// Appends the new line of the open sale: the sale's account, date, warehouse, number, currency and
// record key, kind 7, a sale, quantity 1 at price 0 in "ADET" ("C62", "X" 1), VAT 20 % included,
// no discounts and no withholding.
void fnk_PerkHareketYeni(db::Dataset& har, const db::RowSet& baslik);

// "Stok Seç" (field "StokID", integer) and "BARKOD" (field "Barkod", text, weighing-scale labels
// with their quantity): the core fills the line from the card with the retail price, then the
// line is in the card's base unit. False when no card was found (the core said so).
bool fnk_PerkHareketStokBul(db::RowSet& har, TAramaTuru tur, const QString& alan, const QString& deger);

// "DEVAM ", in this order: no unit -> "Stok Birim seçilmemiş"; price 0 asks "Birim Fiyat 0
// girilmiş. Yinede Devam Etmek istiyor musunuz?\r" (Hayır stops); a quantity of 0 or less ->
// "Miktar Sıfırdan büyük olması gerekir."; no account, no card -> their messages; then
// "İşlemi Kaydetmek İstiyor musunuz?\r" (Hayır stops). Then the save in one transaction, the "no
// negative stock" check first (fonkKontrol().fnk_StokCikisKontrol, with the setting on). The saved
// line's id; 0 when nothing was saved (the reason has been shown, the line is as typed).
int fnk_PerkHareketKaydet(db::Dataset& har);
