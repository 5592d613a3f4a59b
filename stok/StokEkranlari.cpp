#include "stok/StokEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "stok/StokALExcelU.h"

void fnk_StokEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_StokExcelKaydet(k);
}

void fnk_StokAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
}
