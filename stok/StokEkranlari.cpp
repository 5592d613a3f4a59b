#include "stok/StokEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"
#include "stok/StokLimitU.h"

void fnk_StokEkranlariniKaydet(TEkranKaydi& k)
{
    (void)k;
    fnk_StokLimitKaydet();
}

void fnk_StokAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokLimit Yükleniyor"), frmStokLimitOlusturuldu,
        [] { frmStokLimit(); } });
}
