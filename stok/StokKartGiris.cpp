// The windows' entry points as the defaults of the replaceable set (see StokKartGiris.h).
#include "stok/StokKartGiris.h"

#include "stok/StokEkleDuzeltU.h"
#include "stok/StokSecU.h"

TStokKartGirisleri::TStokKartGirisleri()
    : fnk_ShowForm([](int stokId, tfFormAcIT mod) { return frmStokEkleDuzelt().fnk_ShowForm(stokId, mod); })
    , fnk_HizmetKartiEkle([] { return frmStokEkleDuzelt().fnk_HizmetKartiEkle(); })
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
