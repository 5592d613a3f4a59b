#include "gelirgider/GelirGiderEkranlari.h"

#include "core/ui/EkranKaydi.h"

void fnk_GelirGiderEkranlariniKaydet(TEkranKaydi& k)
{
    (void)k;
}
