#include "ceksenet/CekSenetEkranlari.h"

#include "core/ui/EkranKaydi.h"

void fnk_CekSenetEkranlariniKaydet(TEkranKaydi& k)
{
    (void)k;
}
