#pragma once
// The invoice line list's rules in plain C++, so that tests drive them without the window: the
// statement over invoice lines and the print menu. The retail line list
// (belge/perakende/PerkSatisHareketKurallari.h) is its twin over retail lines. The search controls, the search fields and the
// condition are the bulk stock movement report's (stok/StokTopluHareketKurallari.h); the rows
// come through the stock screens' one movement query with the warehouse name joined.
//
// Invariants: only live document lines (kind 3) are listed, newest first (date, then id), so the
// result count keeps the newest lines; typed text, the currency, account ids and dates are bound.
#include "stok/StokTopluHareketKurallari.h"

// The WHERE clause of a document line list over the journal kind `hareketTuru`, newest first;
// its values in params.
TSorgu fnk_BelgeKalemListeKosulu(const TTopluStokArama& a, int hareketTuru);
// The WHERE clause of the search with its order; its values in params.
TSorgu fnk_FaturaStokHareketKosulu(const TTopluStokArama& a);
// Opens the search on the dataset; false when it failed (the error window said why).
bool fnk_FaturaStokHareketAc(db::Dataset& d, const TTopluStokArama& a);

// The print menu: caption and template ("fatura/fatura-stokhartoplu1.fr3" ...).
QList<std::pair<QString, QString>> fnk_FaturaStokHareketSablonlari();
