// The production movement report's rules: see UretimHareketRaporKurallari.h.
#include "stok/UretimHareketRaporKurallari.h"

#include "core/posting/HareketTuru.h"
#include "stok/StokHareketSorgusu.h"

// Narrows the shared movement condition to Uretim movements and opens the movement query with it;
// a sonucSayisi of 0 or below is passed on as 1.
TKasaSorgu fnk_UretimHareketKosulu(const TTopluStokArama& a)
{
    return fnk_TopluStokHareketKosulu(a, { hareket::tur::Uretim });
}

bool fnk_UretimHareketAc(db::Dataset& d, const TTopluStokArama& a)
{
    const TKasaSorgu k = fnk_UretimHareketKosulu(a);
    return fnk_StokHareketAc(d, k.sql, k.params, qMax(1, a.sonucSayisi), true, true);
}
