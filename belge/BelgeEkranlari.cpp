#include "belge/BelgeEkranlari.h"

#include "core/ui/EkranKaydi.h"

void fnk_BelgeEkranlariniKaydet(TEkranKaydi& k)
{
    Q_UNUSED(k);
}

void fnk_BelgeAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
}
