#include "edonusum/EDonusumEkranlari.h"

#include "belge/EDonusumGiris.h"
#include "core/ui/EkranKaydi.h"
#include "edonusum/EDurumTablosu.h"

void fnk_EDonusumEkranlariniKaydet(TEkranKaydi&)
{
    TEDonusumGirisleri& g = EDonusumGirisleri();
    g.fnk_EFaturaDurumTXT = fnk_EDurumMetni;
    g.fnk_EIrsaliyeDurumTXT = fnk_EDurumMetni;
}
