#include "personel/PersonelEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "personel/PersonelHareketU.h"

void fnk_PersonelEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_PersonelHareketKaydet(k);
}
