#include "ceksenet/CekSenetEkranlari.h"

#include "ceksenet/KagitEkleDuzeltU.h"
#include "core/ui/EkranKaydi.h"

void fnk_CekSenetEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_KagitFormlariKaydet(k);
}
