#include "cari/HareketEditorleri.h"

#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/PlaceholderEkran.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

QString fnk_EditorHazirDegil(const QString& editorAdi)
{
    return editorAdi + u"\r"_s + fnk_HazirDegilMesaji();
}

namespace {

void hazirDegil(const QString& editorAdi)
{
    Dialogs::message(fnk_EditorHazirDegil(editorAdi));
}

// An entry point the menu's registry may already know (the router has checked the rights).
template <typename... A, typename... Args>
void kayittanCagir(ekran::Islem<A...>& e, const QString& editorAdi, Args&&... args)
{
    if (e.hazir())
        e.cagri(std::forward<Args>(args)...);
    else
        hazirDegil(editorAdi);
}

} // namespace

THareketEditorleri::THareketEditorleri()
{
    frmCariHar_EkleDuzelt = [](int) { hazirDegil(u"Cari Hareket Ekle/Düzelt"_s); };
    frmStokAlSat = [](const tfStokHarInfo& h, tfFormAcIT mod) {
        kayittanCagir(EkranKaydi().frmStokAlSat, u"Stok Alış Satış"_s, h, mod);
    };
    frmFaturaGiris_SekmedeGoster = [] {
        // Without the invoice form there is no page to show; its editor below says so.
        auto& e = EkranKaydi().frmFaturaGiris;
        if (e.form)
            ekran::sekmedeGoster(e.form());
    };
    frmFaturaGiris = [](const tfFaturaBaslik&, tfFormAcIT) { hazirDegil(u"Fatura Düzelt"_s); };
    frmFaturaODE = [](int, int, tfFormAcIT) { hazirDegil(u"Fatura Ödeme"_s); };
    frmSenetEkleDuzelt = [](int hareketId, int cariId, tfFormAcIT mod) {
        kayittanCagir(EkranKaydi().frmSenetEkleDuzelt, u"Senet Ekle/Düzelt"_s, hareketId, cariId, mod);
    };
    frmCekEkleDuzelt = [](int hareketId, int cariId, tfFormAcIT mod) {
        kayittanCagir(EkranKaydi().frmCekEkleDuzelt, u"Çek Ekle/Düzelt"_s, hareketId, cariId, mod);
    };
    frmPerkSatis = [](int) { hazirDegil(u"Perakende Satış"_s); };
    FrmUretEkleDuzelt = [](int) { hazirDegil(u"Üretim Düzelt"_s); };
    frmPers_MaasOdeme = [](int, int, tfFormAcIT) { hazirDegil(u"Maaş Ödeme"_s); };
}

THareketEditorleri& HareketEditorleri()
{
    static THareketEditorleri e;
    return e;
}
