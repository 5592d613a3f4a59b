// The card window's entry points as the defaults of the replaceable set (see CariKartGiris.h).
#include "cari/CariKartGiris.h"

#include "cari/CariEkleDuzeltU.h"
#include "core/ui/EkranKaydi.h"

namespace {
// Every screen that opens the card comes here: a user the card's screen is closed to gets the
// registry's refusal and no card (an empty result).
bool kartIzinli(int cariId, tfFormAcIT mod)
{
    return EkranKaydi().frmCariEkleDuzelt.izinli(cariId, mod);
}
} // namespace

TCariKartGirisleri::TCariKartGirisleri()
    : fnk_ShowForm([](int cariId, tfFormAcIT mod) {
        return kartIzinli(cariId, mod) ? frmCariEkleDuzelt().fnk_ShowForm(cariId, mod) : tfCariInfo {};
    })
    , fnk_CARIEKLE([](const tfCariInfo& c) {
        return kartIzinli(0, faitYeniEkle) ? frmCariEkleDuzelt().fnk_CARIEKLE(c) : tfCariInfo {};
    })
    , fnk_CARIDUZELT([](const tfCariInfo& c) {
        return kartIzinli(c.ck_CariID, faitDuzelt) ? frmCariEkleDuzelt().fnk_CARIDUZELT(c) : tfCariInfo {};
    })
{
}

TCariKartGirisleri& CariKartGirisleri()
{
    static TCariKartGirisleri girisler;
    return girisler;
}
