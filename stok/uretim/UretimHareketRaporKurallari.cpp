// The production movement report's rules: see UretimHareketRaporKurallari.h.
#include "stok/uretim/UretimHareketRaporKurallari.h"

#include "core/posting/HareketTuru.h"
#include "stok/StokHareketSorgusu.h"

// Narrows the bulk stock movement search to rows of kind hareket::tur::Uretim and opens it with
// that condition under the production heading.
TSorgu fnk_UretimHareketKosulu(const TTopluStokArama& a)
{
    return fnk_TopluStokHareketKosulu(a, { hareket::tur::Uretim });
}

bool fnk_UretimHareketAc(db::Dataset& d, const TTopluStokArama& a)
{
    return fnk_TopluStokHareketAc(d, a, fnk_UretimHareketKosulu(a), THareketBasligi::Uretim);
}
