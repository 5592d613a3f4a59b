#include "servis/ServisEkranlari.h"

#include "core/ui/EkranKaydi.h"

void fnk_ServisEkranlariniKaydet(TEkranKaydi& k)
{
    (void)k;
}
