#include "personel/PersonelEkranlari.h"

#include "core/ui/EkranKaydi.h"

void fnk_PersonelEkranlariniKaydet(TEkranKaydi& k)
{
    (void)k;
}
