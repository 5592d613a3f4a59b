// The windows' entry points as the defaults of the replaceable set (see StokKartGiris.h). An entry
// whose window is not built yet says so and returns an empty result.
#include "stok/StokKartGiris.h"

#include "core/ui/EkranKaydi.h"
#include "stok/StokEkleDuzeltU.h"

TStokKartGirisleri::TStokKartGirisleri()
    : fnk_ShowForm([](int stokId, tfFormAcIT mod) { return frmStokEkleDuzelt().fnk_ShowForm(stokId, mod); })
    , fnk_HizmetKartiEkle([] { return frmStokEkleDuzelt().fnk_HizmetKartiEkle(); })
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
