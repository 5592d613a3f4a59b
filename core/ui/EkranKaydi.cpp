#include "core/ui/EkranKaydi.h"

#include "core/ui/Dialogs.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/MenuTablosu.h"
#include "core/ui/MenuYetki.h"
#include "core/ui/PlaceholderEkran.h"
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

namespace ekran {

namespace {
// Kind 1 is a cash box, 2 a bank account, 3 a card terminal (the bank area's).
int kasaTuru(int tur, int kasa, int banka, int pos)
{
    return tur == 3 ? pos : tur == 2 ? banka : kasa;
}
} // namespace

int kasaListesiKodu(const QString& tur)
{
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
    if (kaynakTur == 2)
        return hedefTur == 1 ? 256 : 255;
    return hedefTur == 2 ? 206 : 205;
}

int kasaHareketTopluKodu(int tur)
{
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
    k.frmSirketDonemIslem.cagri = [] { frmSirketDonemIslem().fnkShowForm(); };
    k.FrmServerClientAyar.form = [] { return static_cast<QDialog*>(&FrmServerClientAyar()); };
}

TEkranKaydi& EkranKaydi()
{
    // The core's own windows are known from the start.
    static TEkranKaydi k = [] {
        TEkranKaydi r;
        fnk_CekirdekEkranlariniKaydet(r);
        return r;
    }();
    return k;
}
