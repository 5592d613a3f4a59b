// The windows' entry points as the defaults of the replaceable set (see StokKartGiris.h). An entry
// whose window is not built yet says so and returns an empty result.
#include "stok/StokKartGiris.h"

#include "core/ui/EkranKaydi.h"
#include "stok/StokSecU.h"

TStokKartGirisleri::TStokKartGirisleri()
    : fnk_ShowForm([](int, tfFormAcIT) {
        ekran::hazirDegil();
        return tfStokInfo {};
    })
    , fnk_HizmetKartiEkle([] {
        ekran::hazirDegil();
        return 0;
    })
    , fnk_StokSEC([](bool vSecimAcik) {
        frmStokSEC().fnk_StokSEC(QString(), vSecimAcik);
        return frmStokSEC().fnk_Secim();
    })
    , fnk_HizmetSEC([](bool vSecimAcik) {
        frmStokSEC().fnk_HizmetSEC(QString(), vSecimAcik);
        return frmStokSEC().fnk_Secim();
    })
{
}

TStokKartGirisleri& StokKartGirisleri()
{
    static TStokKartGirisleri girisler;
    return girisler;
}
