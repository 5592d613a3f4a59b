/*
 * Fills two program-wide sets of entries, one for the document side and one for login and credit,
 * then passes the registry on to the list and carrier screens. Callers reach the e-document code
 * through these entries, so this must run before the first of them is used. The lambdas fetch
 * their form object when called, not at registration.
 */
#include "edonusum/EDonusumEkranlari.h"

#include "belge/EDonusumGiris.h"
#include "core/EDonusumOturum.h"
#include "core/ui/EkranKaydi.h"
#include "edonusum/EFaturaFonk.h"
#include "edonusum/EFaturaGonderU.h"
#include "edonusum/EFaturaIndirU.h"
#include "edonusum/EFaturaListeU.h"
#include "edonusum/EIrsaliyeFonk.h"
#include "edonusum/EIrsaliyeIslemU.h"
#include "edonusum/TasiyiciListeU.h"

#include <QTimer>

void fnk_EDonusumEkranlariniKaydet(TEkranKaydi& k)
{
    TEDonusumGirisleri& g = EDonusumGirisleri();
    g.fnkFaturaStatu = [](const QString& no, const QString& uuid) { return frmEFaturaFonk().fnkFaturaStatu(no, uuid); };
    g.fnk_EFaturaDurumTXT = [](const QString& kod) { return frmEFaturaFonk().fnk_EFaturaDurumTXT(kod); };
    // The entry takes the type before the file name, fnkEFaturaINDIR the file name before the
    // type. Both are QString, so a mix-up would still compile.
    g.fnkEFaturaINDIR = [](const QString& no, const QString& uuid, const QString& tur, const QString& dosyaAdi) {
        return frmEFaturaFonk().fnkEFaturaINDIR(no, uuid, dosyaAdi, tur);
    };
    g.fnk_EFaturaIndirPenceresi
        = [](const QString& no, const QString& uuid) { frmEFTR_Indir().fnk_ShowForm(no, uuid); };
    g.fnk_EFaturaGonder = [](int id) { frmEFatura_Gonder().fnk_ShowForm(id); };
    g.fnk_TaslakGonder = [](const QString& ettn) { frmEFatura_Gonder().fnk_TaslakGonder(ettn); };
    g.fnk_eDurumUpdate = [](const QString& ettn) { frmEFatura_Gonder().fnk_eDurumUpdate(ettn); };
    g.fnk_EIrsaliyeGonder = [](int id) { frmEIrsaliyeIslem().fnk_ShowForm(id); };
    g.fnk_eIrsDurumUpdate = [](const QString& ettn) { frmEIrsaliyeIslem().fnk_eIrsDurumUpdate(ettn); };
    g.fnkEIrs_IrsaliyeStatu = fnkEIrs_IrsaliyeStatu;
    g.fnk_EIrsaliyeDurumTXT = fnk_EIrsaliyeDurumTXT;

    TEDonusumOturumGirisleri& o = EDonusumOturumGirisleri();
    o.fnkEDM_UserBagla
        = [](const QString& kullanici, const QString& sifre) { return frmEFaturaFonk().fnkEDM_UserBagla(kullanici, sifre); };
    o.fnkEDM_KontorHesapla = [] { return frmEFaturaFonk().fnkEDM_KontorHesapla(); };
    // Only starts the single-shot timer: the caller goes on at once and the login runs about a
    // second later from the event loop.
    o.fnk_BaslangicGirisiBaslat = [] { frmEFaturaFonk().tmrLoginEDM->start(); };

    fnk_EFaturaListeKaydet(k);
    fnk_TasiyiciEkranlariKaydet(k);
}
