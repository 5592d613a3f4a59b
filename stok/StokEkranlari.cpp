#include "stok/StokEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"
#include "stok/HizmetListU.h"
#include "stok/StokSecU.h"

void fnk_StokEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_HizmetListKaydet(k);
}

void fnk_StokAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokSEC Yükleniyor"), frmStokSECOlusturuldu,
        [] { frmStokSEC(); } });
}
