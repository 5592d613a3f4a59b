#include "personel/PersonelEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "personel/PersEkleDuzeltU.h"
#include "personel/PersSECu.h"

void fnk_PersonelEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_PersEkleDuzeltKaydet(k);
    fnk_PersSECKaydet(k);
}
