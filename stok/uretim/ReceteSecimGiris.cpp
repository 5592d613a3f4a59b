// The recipe picker's replaceable entry (see ReceteSecimGiris.h).
#include "stok/uretim/ReceteSecimGiris.h"

#include "core/ui/EkranKaydi.h"

TReceteSecimGirisi::TReceteSecimGirisi()
    : fnk_ReceteSEC([] {
        ekran::hazirDegil();
        return TReceteSecim {};
    })
{
}

TReceteSecimGirisi& ReceteSecimGirisi()
{
    static TReceteSecimGirisi giris;
    return giris;
}
