#pragma once
// Opening a journal row of a stock screen in its own editor: the movement router decides which
// (kind 1 the purchase and sale dialog, an invoice line the invoice, a retail line the point of
// sale ...), so a row is never edited outside its document.
#include "core/SharedTypes.h"

// Opens row `sth_StokHareketID`; the other fields are not read. Returns what the router returns.
int FNK_StokHarDUZELT(const tfStokHarInfo& vStokHarInfo);
