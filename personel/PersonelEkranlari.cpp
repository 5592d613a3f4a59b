/*
 * Calls the screens' register functions in turn with the same registry; the picker's ignores it
 * and fills PersonelSecGirisleri instead. A screen left out here stays unregistered.
 */
#include "personel/PersonelEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "personel/MaasOdemeEkleDuzeltU.h"
#include "personel/PersEkleDuzeltU.h"
#include "personel/PersSECu.h"
#include "personel/PersonelHareketU.h"
#include "personel/PersonelHareket_TopluU.h"
#include "personel/PersonelListeU.h"

void fnk_PersonelEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_PersEkleDuzeltKaydet(k);
    fnk_PersSECKaydet(k);
    fnk_PersonelListeKaydet(k);
    fnk_PersonelHareketKaydet(k);
    fnk_PersonelHareketTopluKaydet(k);
    fnk_PersMaasKaydet(k);
}
