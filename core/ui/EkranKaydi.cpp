/*
 * Decides which menu code a call of a screen needs, checks it, docks the screen's form and owns
 * the run's one table of screens. An entry's `izinli` lands in the two-argument fnk_EkranYetkisi,
 * which ties the window name to the code and then asks the menu rights. The code is fixed or comes
 * from one of the selector functions here, fed with the call's own arguments. The table is built
 * on the first call of EkranKaydi() and handed out by reference, so entries filled in later are
 * seen by every caller.
 */
#include "core/ui/EkranKaydi.h"

#include "core/SystemLogU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/MenuTablosu.h"
#include "core/ui/MenuYetki.h"
#include "core/ui/PlaceholderEkran.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/ServerClientAyarU.h"
#include "core/ui/SirketDonemIslemU.h"

#include <QPointer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

QString fnk_EkranYetkisizMesaji(int kod)
{
    return fnk_MenuOgeBasligi(kod) + u"\r"_s + u"Bu ekranı açma yetkiniz yok."_s;
}

bool fnk_EkranGorunur(int kod)
{
    return fnk_MenuAcik(kod);
}

bool fnk_EkranYetkisi(int kod)
{
    if (fnk_MenuAcik(kod))
        return true;
    Dialogs::message(fnk_EkranYetkisizMesaji(kod));
    return false;
}

bool fnk_EkranYetkisi(const QString& globalAdi, int kod)
{
    // The name is noted before the check, so a refused call ties the window to `kod` as well.
    fnk_EkranAdiniKaydet(globalAdi, kod);
    return fnk_EkranYetkisi(kod);
}

namespace ekran {

namespace {
// Kind 1 is a cash box, 2 a bank account, 3 a card terminal (the bank area's).
int kasaTuru(int tur, int kasa, int banka, int pos)
{
    // Any kind other than 2 or 3, 0 included, counts as a cash box.
    return tur == 3 ? pos : tur == 2 ? banka : kasa;
}
} // namespace

int kasaListesiKodu(const QString& tur)
{
    // The match is exact; an empty or unknown text falls to 201.
    return tur == u"Banka"_s ? 251 : tur == u"Pos"_s ? 261 : 201;
}

int kasaOdemeKodu(int, int, int, int odemeKodu, tfFormAcIT)
{
    return kasaTuru(odemeKodu, 202, 252, 252);
}

int kasaDefteriKodu(int, int tur, tfFormAcIT)
{
    return kasaTuru(tur, 203, 253, 253);
}

int kasaHareketKodu(int, int tur, tfFormAcIT)
{
    return kasaTuru(tur, 204, 254, 264);
}

int transferKodu(int kaynakTur, int hedefTur, int, int)
{
    // Only kind 2 as source leads to the 25x codes: 2 to 1 gives 256, 2 to anything else 255.
    // Every other source, kind 3 included, is treated as cash: 1 to 2 gives 206, 1 to 1 gives 205.
    if (kaynakTur == 2)
        return hedefTur == 1 ? 256 : 255;
    return hedefTur == 2 ? 206 : 205;
}

int kasaHareketTopluKodu(int tur)
{
    // Differs from kasaHareketKodu only for cash, where the collective list has its own code 270.
    return kasaTuru(tur, 270, 254, 264);
}

int faturaListesiKodu(int, bool iade)
{
    return iade ? 402 : 401;
}

int faturaGirisKodu(const tfFaturaBaslik& b, tfFormAcIT)
{
    return b.ft_IslemKodu == 1 ? 404 : 403;
}

int irsaliyeGirisKodu(const tfFaturaBaslik& b, tfFormAcIT)
{
    return b.ft_IslemKodu == 1 ? 412 : 411;
}

int eFaturaListesiKodu(int tur)
{
    return tur == 1 ? 423 : 422;
}

int gelirGiderKartKodu(int gider)
{
    // Exactly 1 means expense; any other value is taken as income.
    return gider == 1 ? 451 : 456;
}

int gelirGiderKodu(int gider)
{
    return gider == 1 ? 452 : 457;
}

void sekmedeGoster(QWidget* form)
{
    if (MenuBaglantilari().tabGoster) {
        MenuBaglantilari().tabGoster(form);
        return;
    }
    form->show();
    form->raise();
    form->activateWindow();
}

void sekmedeAc(QWidget* form, const std::function<void()>& cagri)
{
    // `cagri` may destroy the form; the QPointer then turns null and the test after the call does
    // not touch a dead object.
    const QPointer<QWidget> f(form);
    sekmedeGoster(form);
    if (cagri)
        cagri();
    // The entry point may have closed or replaced the form (a refused opening).
    if (f && f->isHidden() && f->parentWidget())
        f->show();
}

bool hazirDegil()
{
    Dialogs::message(fnk_HazirDegilMesaji());
    return false;
}

} // namespace ekran

void fnk_CekirdekEkranlariniKaydet(TEkranKaydi& k)
{
    // The window accessors are called inside the lambdas, so registering creates no window; that
    // waits for the first opening.
    k.frmSirketDonemIslem.cagri = [] { frmSirketDonemIslem().fnkShowForm(); };
    k.FrmServerClientAyar.form = [] { return static_cast<QDialog*>(&FrmServerClientAyar()); };
    k.frmSystemLOG.form = [] { return static_cast<QWidget*>(&frmSystemLOG()); };
    // This entry is a SekmeCagri, whose `hazir` wants both functions, so `form` alone would leave
    // it reported as not built.
    k.frmSystemLOG.cagri = [] { frmSystemLOG().btnAramaYapClick(); };
}

namespace {

// The code a screen's window serves when its call names nothing more (the first of its family:
// a cash list is the cash boxes', an invoice a sale; a family's codes share their area).
void adiKaydet(const ekran::Sekme& e)
{
    fnk_EkranAdiniKaydet(e.globalAdi, e.kod());
}
void adiKaydet(const ekran::Modal& e)
{
    fnk_EkranAdiniKaydet(e.globalAdi, e.kod());
}
void adiKaydet(const ekran::KasiyerGiris& e)
{
    fnk_EkranAdiniKaydet(e.globalAdi, e.yetki());
}
template <typename... A> void adiKaydet(const ekran::SekmeCagri<A...>& e)
{
    // The selector is asked with value-initialised arguments: 0, false, an empty string.
    // frmKasaDefteri thus starts at 203 and frmFaturaListe at 401. Stripping the reference lets a
    // `const T&` parameter be built too, and each argument type must be default constructible.
    fnk_EkranAdiniKaydet(e.globalAdi, e.kod(std::remove_cvref_t<A> {}...));
}
template <typename... A> void adiKaydet(const ekran::Islem<A...>& e)
{
    fnk_EkranAdiniKaydet(e.globalAdi, e.kod(std::remove_cvref_t<A> {}...));
}
template <typename... E> void adlariKaydet(const E&... e)
{
    (adiKaydet(e), ...);
}

// Every registered screen's window is known by its name from the start, however it is reached.
void adlariBaslat(const TEkranKaydi& k)
{
    // A screen added to TEkranKaydi belongs in this list too; left out, its window name is tied to
    // a code only once its own rights check has run. Only names and codes are read, so entries
    // without functions are fine here.
    adlariKaydet(
        k.frmCariListele, k.frmCariHareket, k.frmCariHareket_Toplu, k.frmCariEkleDuzelt,
        k.frmCariHar_EkleDuzelt, k.frmCariALExcel, k.frmCariAylikRapor1, k.frmKasaListe, k.frmKasaBankaOdeme,
        k.frmKasaDefteri, k.frmKasaHareket, k.frmKasaParaTransfer, k.frmKasaHareket_Toplu, k.frmStokListesi,
        k.frmStokHareket, k.frmStokEkleDuzelt, k.frmStokHareketSTOK, k.frmStokAlSat, k.frmStokHareket_Toplu,
        k.frmStokALExcel, k.frmStokAylikRapor1, k.frmStokDurumRaporu, k.frmStokHarGecmisi, k.frmDepoListe,
        k.frmDepoStokDurumu, k.frmDepoStokHareket, k.frmDepoTransFisList, k.FrmUrunReceteList,
        k.frmUretimListele, k.frmUretimHareketRapor, k.FrmUretimPlanlama, k.frmHizmetList, k.frmFaturaListe,
        k.frmFaturaGiris, k.frmFaturaStokHareket, k.frmFaturaMuhasebeRapor, k.frmRaporKDV,
        k.frmIrsaliyeListe, k.frmIrsaliyeGiris, k.frmPerkKasiyerGiris, k.frmPerkSatis, k.frmPerkSatisListe,
        k.frmKasiyerListe, k.frmPerkSatisHareket_Toplu, k.frmSiparisGiris, k.frmSiparisListe,
        k.frmSiparisOlanCariler, k.frmSiparisStokDurum, k.frmTasiyiciList, k.frmEFaturaList, k.frmSenetIslem,
        k.frmSenetEkleDuzelt, k.frmSenetTahsilOdemeList, k.frmSenetHareketRapor1, k.frmSenetAylikRapor1,
        k.frmCekIslem, k.frmCekEkleDuzelt, k.frmCekTahsilOdemeList, k.frmCekHareketRapor1,
        k.frmCekAylikRapor1, k.frmGG_KartList, k.frmGG_Giderler, k.frmGGTahakkuk, k.frmPersonelListe,
        k.frmPersonelHareket, k.frmPersMaasDurum, k.frmPersMaasTahakkuk, k.frmPersonelHareket_Toplu,
        k.frmTServisList, k.FrmTSGarantiTListe, k.frmTSPeriyodikBakimList, k.FrmSeriNoList,
        k.frmTServisGiris, k.FrmAjandaMain, k.frmRandevuMain, k.FrmServerClientAyar, k.frmSirketDonemIslem,
        k.frmKullaniciIslem, k.frmSystemLOG);
}

} // namespace

TEkranKaydi& EkranKaydi()
{
    // The core's own windows are known from the start.
    static TEkranKaydi k = [] {
        // Nothing called from this initialiser may reach EkranKaydi() again, since re-entering a
        // static's initialisation is undefined behaviour.
        TEkranKaydi r;
        fnk_CekirdekEkranlariniKaydet(r);
        adlariBaslat(r);
        return r;
    }();
    return k;
}
