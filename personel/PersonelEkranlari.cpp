#include "personel/PersonelEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "personel/PersonelHareketU.h"
#include "personel/PersonelHareket_TopluU.h"
#include "personel/PersonelListeU.h"

void fnk_PersonelEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_PersonelListeKaydet(k);
    fnk_PersonelHareketKaydet(k);
    fnk_PersonelHareketTopluKaydet(k);
}
