/*
 * Hands the screen registry to each registration function of the income and expense windows, so
 * that start-up needs one call.
 */
#include "gelirgider/GelirGiderEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "gelirgider/GGEkleDuzeltU.h"
#include "gelirgider/GGHareketListeU.h"
#include "gelirgider/GGKartListU.h"
#include "gelirgider/GGTahakkukU.h"

void fnk_GelirGiderEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_GGKartEkranlariKaydet(k);
    fnk_GGIslemFormlariKaydet(k);
    fnk_GGGiderlerKaydet(k);
    fnk_GGTahakkukKaydet(k);
}
