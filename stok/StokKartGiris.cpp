// The windows' entry points as the defaults of the replaceable set (see StokKartGiris.h).
#include "stok/StokKartGiris.h"

#include "stok/StokEkleDuzeltU.h"
#include "stok/StokSecU.h"
#include "core/ui/EkranKaydi.h"

namespace {
// Every screen that opens the card comes here: a user the card's screen is closed to gets the
// registry's refusal and no card (an empty result).
bool kartIzinli(int stokId, tfFormAcIT mod)
{
    return EkranKaydi().frmStokEkleDuzelt.izinli(stokId, mod);
}
} // namespace

TStokKartGirisleri::TStokKartGirisleri()
    : fnk_ShowForm([](int stokId, tfFormAcIT mod) {
        return kartIzinli(stokId, mod) ? frmStokEkleDuzelt().fnk_ShowForm(stokId, mod) : tfStokInfo {};
    })
    , fnk_HizmetKartiEkle([] { return kartIzinli(0, faitYeniEkle) ? frmStokEkleDuzelt().fnk_HizmetKartiEkle() : 0; })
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
