#pragma once
// The production movement report's rules in plain C++, so that tests drive them without the
// window: the statement over the rows production runs wrote, with the run's number joined. The
// search controls, the search fields and the condition are the bulk stock movement report's
// (stok/StokTopluHareketKurallari.h).
//
// Invariants: only live production rows (kind 9) are listed, in the order the database gives them,
// at most the result count (a whole number of at least 1); a deleted run's rows are deleted with
// it and never listed; typed text, the currency and dates are bound.
#include "stok/StokTopluHareketKurallari.h"

// The WHERE clause of the search; its values in params.
TSorgu fnk_UretimHareketKosulu(const TTopluStokArama& a);
// Opens the search on the dataset with the warehouse and the run joined; false when it failed
// (the error window said why).
bool fnk_UretimHareketAc(db::Dataset& d, const TTopluStokArama& a);
