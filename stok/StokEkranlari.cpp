#include "stok/StokEkranlari.h"

#include "core/ui/EkranKaydi.h"

void fnk_StokEkranlariniKaydet(TEkranKaydi& k)
{
    (void)k;
}

void fnk_StokAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
}
