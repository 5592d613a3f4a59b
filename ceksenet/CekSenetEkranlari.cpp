#include "ceksenet/CekSenetEkranlari.h"

#include "ceksenet/PortfoyU.h"
#include "core/ui/EkranKaydi.h"

void fnk_CekSenetEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_PortfoyKaydet(k);
}
