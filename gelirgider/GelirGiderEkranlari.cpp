#include "gelirgider/GelirGiderEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "gelirgider/GGEkleDuzeltU.h"

void fnk_GelirGiderEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_GGIslemFormlariKaydet(k);
}
