#include "personel/PersonelEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "personel/MaasOdemeEkleDuzeltU.h"

void fnk_PersonelEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_PersMaasKaydet(k);
}
