#include "stok/StokEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"
#include "stok/StokFavoriSec1U.h"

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
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokFavoriSec1 Yükleniyor"), frmStokFavoriSec1Olusturuldu,
        [] { frmStokFavoriSec1(); } });
}
