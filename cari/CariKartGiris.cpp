// The card window's entry points as the defaults of the replaceable set (see CariKartGiris.h).
#include "cari/CariKartGiris.h"

#include "cari/CariEkleDuzeltU.h"

TCariKartGirisleri::TCariKartGirisleri()
    : fnk_ShowForm([](int cariId, tfFormAcIT mod) { return frmCariEkleDuzelt().fnk_ShowForm(cariId, mod); })
    , fnk_CARIEKLE([](const tfCariInfo& c) { return frmCariEkleDuzelt().fnk_CARIEKLE(c); })
    , fnk_CARIDUZELT([](const tfCariInfo& c) { return frmCariEkleDuzelt().fnk_CARIDUZELT(c); })
{
}

TCariKartGirisleri& CariKartGirisleri()
{
    static TCariKartGirisleri girisler;
    return girisler;
}
