#include "servis/ServisEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "servis/TServisListU.h"

void fnk_ServisEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_TServisListKaydet(k);
}
