#include "belge/BelgeEkranlari.h"

#include "belge/fatura/FaturaListeU.h"
#include "core/ui/EkranKaydi.h"

void fnk_BelgeEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_FaturaListeKaydet(k);
}

void fnk_BelgeAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
}
