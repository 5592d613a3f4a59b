#include "cari/CariEkranlari.h"

#include "cari/CariEkleDuzeltU.h"
#include "core/ui/EkranKaydi.h"

void fnk_CariEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_CariKartKaydet(k);
}
