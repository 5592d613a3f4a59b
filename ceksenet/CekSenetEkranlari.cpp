#include "ceksenet/CekSenetEkranlari.h"

#include "ceksenet/CekSenetListeU.h"

#include "core/ui/EkranKaydi.h"

void fnk_CekSenetEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_CekSenetListeleriKaydet(k);
}
