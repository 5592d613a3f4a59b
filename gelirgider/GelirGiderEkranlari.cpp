#include "gelirgider/GelirGiderEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "gelirgider/GGEkleDuzeltU.h"
#include "gelirgider/GGKartListU.h"

void fnk_GelirGiderEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_GGKartEkranlariKaydet(k);
    fnk_GGIslemFormlariKaydet(k);
}
