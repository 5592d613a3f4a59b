#include "stok/StokEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "stok/DepoListeU.h"

void fnk_StokEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_DepoKaydet(k);
}

void fnk_StokAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
}
