#include "belge/BelgeEkranlari.h"

#include "belge/fatura/FaturaGirisU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"

void fnk_BelgeEkranlariniKaydet(TEkranKaydi& k)
{
    Q_UNUSED(k);
    fnk_FaturaGirisKaydet(k);
}

void fnk_BelgeAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmFaturaGiris Yükleniyor"), frmFaturaGirisOlusturuldu,
        [] { frmFaturaGiris(); } });
}
