/*
 * Enters the account and cash screens in the registry it is given, and separately hands two
 * windows to the splash. The cash payment call must stay last, after the other registrations. The
 * splash half keeps a static flag, so repeated calls add nothing.
 */
#include "cari/CariEkranlari.h"

#include "cari/CariALExcelU.h"
#include "cari/CariAylikRapor1U.h"
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariHarEkleDuzeltU.h"
#include "cari/CariHar_TopluListeU.h"
#include "cari/CariHareketU.h"
#include "cari/CariListeleU.h"
#include "cari/CariSEC1U.h"
#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaDefteriU.h"
#include "cari/kasa/KasaHar_TopluListeU.h"
#include "cari/kasa/KasaHareketU.h"
#include "cari/kasa/KasaListe1U.h"
#include "cari/kasa/KasaParaTransferU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"

void fnk_CariEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_CariKartKaydet(k);
    fnk_CariListeKaydet(k);
    fnk_CariExcelKaydet(k);
    fnk_CariHareketKaydet(k);
    fnk_CariAylikRaporKaydet(k);
    fnk_KasaListeKaydet(k);
    fnk_KasaDefteriKaydet(k);
    fnk_KasaHareketKaydet(k);
    fnk_KasaTransferKaydet(k);
    fnk_CariHarTopluKaydet(k);
    fnk_CariHarEkleKaydet(k);
    fnk_KasaHarTopluKaydet(k);
    // After every editor the router may already hold: it keeps the previous one for other rows.
    fnk_KasaOdemeKaydet(k);
}

void fnk_CariAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    // Set before the registrations, so a repeated call returns at once.
    kayitli = true;
    // Each entry pairs a check that creates nothing with a call that creates the window on first
    // use.
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmCariSEC1 Yükleniyor"), frmCariSEC1Olusturuldu,
        [] { frmCariSEC1(); } });
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmCariEkleDuzelt Yükleniyor"), frmCariEkleDuzeltOlusturuldu,
        [] { frmCariEkleDuzelt(); } });
}
