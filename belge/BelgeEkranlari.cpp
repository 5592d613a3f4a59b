#include "belge/BelgeEkranlari.h"

#include "belge/fatura/FaturaToplamlari.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/EkranKaydi.h"

void fnk_BelgeEkranlariniKaydet(TEkranKaydi& k)
{
    Q_UNUSED(k);
    // Run inside the deletions of payments (the router, the cash form): a failure throws, so
    // they roll back instead of keeping stale totals.
    TfonkKontrol::kancalar().fnk_upd_faturaBakiye = fnk_upd_faturaBakiye;
}

void fnk_BelgeAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
}
