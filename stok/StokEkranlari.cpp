#include "stok/StokEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"
#include "stok/StokEkleDuzeltU.h"

void fnk_StokEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_StokKartPenceresiKaydet(k);
}

void fnk_StokAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokEkleDuzelt Yükleniyor"), frmStokEkleDuzeltOlusturuldu,
        [] { frmStokEkleDuzelt(); } });
}
