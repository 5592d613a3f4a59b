// The windows' entry points as the defaults of the replaceable set (see StokKartGiris.h). An entry
// whose window is not built yet says so and returns an empty result.
#include "stok/StokKartGiris.h"

#include "core/ui/EkranKaydi.h"

TStokKartGirisleri::TStokKartGirisleri()
    : fnk_ShowForm([](int, tfFormAcIT) {
        ekran::hazirDegil();
        return tfStokInfo {};
    })
    , fnk_HizmetKartiEkle([] {
        ekran::hazirDegil();
        return 0;
    })
    , fnk_StokSEC([](bool) {
        ekran::hazirDegil();
        return TStokSecim {};
    })
    , fnk_HizmetSEC([](bool) {
        ekran::hazirDegil();
        return TStokSecim {};
    })
{
}

TStokKartGirisleri& StokKartGirisleri()
{
    static TStokKartGirisleri girisler;
    return girisler;
}
