#include "gelirgider/GelirGiderEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "gelirgider/GGHareketListeU.h"
#include "gelirgider/GGTahakkukU.h"

void fnk_GelirGiderEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_GGGiderlerKaydet(k);
    fnk_GGTahakkukKaydet(k);
}
