/*
 * Registers the screens of the commercial documents (invoices, orders, despatch notes, retail
 * sales) by passing the caller's registry on to the modules, and points a hook of the posting core
 * at the function that refreshes invoice totals, so the core reaches it without including invoice
 * code. A separate function gives the splash a caption, frmFaturaGirisOlusturuldu and a callback
 * for the invoice form. Both run at start-up, before the main window is made.
 */
#include "belge/BelgeEkranlari.h"

#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaKopyalaU.h"
#include "belge/fatura/FaturaListeU.h"
#include "belge/fatura/FaturaMuhasebeRaporU.h"
#include "belge/fatura/KdvRaporU.h"
#include "belge/fatura/FaturaOdemeU.h"
#include "belge/fatura/FaturaStokHareketTopluU.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/irsaliye/IrsFaturalandirU.h"
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "belge/perakende/PerkKasiyerGirisU.h"
#include "belge/perakende/PerkSatisListeU.h"
#include "belge/perakende/PerkHareketEkleDuzeltU.h"
#include "belge/perakende/PerkOdemeYapU.h"
#include "belge/perakende/PerkSatisU.h"
#include "belge/siparis/SiparisGirisU.h"
#include "belge/siparis/SipFaturalandirU.h"
#include "belge/siparis/SiparisListeU.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"

void fnk_BelgeEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_FaturaListeKaydet(k);
    // Run inside the deletions of payments (the router, the cash form): a failure throws, so
    // they roll back instead of keeping stale totals.
    TfonkKontrol::kancalar().fnk_upd_faturaBakiye = fnk_upd_faturaBakiye;
    fnk_FaturaGirisKaydet(k);
    fnk_FaturaMuhasebeRaporKaydet(k);
    fnk_RaporKDVKaydet(k);
    fnk_FaturaOdemeKaydet(k);
    fnk_FaturaKopyalaKaydet();
    fnk_FaturaStokHareketKaydet(k);
    fnk_SiparisGirisKaydet(k);
    fnk_SipFaturaLandirKaydet(k);
    fnk_SiparisListeKaydet(k);
    fnk_IrsaliyeGirisKaydet(k);
    fnk_IrsFaturaLandirKaydet(k);
    fnk_IrsaliyeListeKaydet(k);
    fnk_KasiyerEkranlariKaydet(k);
    fnk_PerkListeleriKaydet(k);
    fnk_PerkOdemeYapKaydet(k);
    fnk_PerkHareketEkleDuzeltKaydet(k);
    fnk_PerkSatisKaydet(k);
}

void fnk_BelgeAcilisFormlariniKaydet()
{
    // A function-local static keeps its value between calls, so a second call leaves before it can
    // add another splash entry.
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
    // Nothing is built here: frmFaturaGiris() runs only when the lambda is called.
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmFaturaGiris Yükleniyor"), frmFaturaGirisOlusturuldu,
        [] { frmFaturaGiris(); } });
}
