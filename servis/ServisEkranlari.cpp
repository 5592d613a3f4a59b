#include "servis/ServisEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "servis/PeriyodikBakimListU.h"

void fnk_ServisEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_PeriyodEkranlariKaydet(k);
}
