/*
 * Ties each journal row editor to the menu code that governs it and to a default action. A caller
 * takes the shared set from HareketEditorleri() and calls an entry; the entry works out its code,
 * checks the user's right to it and only then runs the assigned function. The defaults either pass
 * the call on to the screen registry or show the message that the editor is not ready.
 */
#include "cari/HareketEditorleri.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/posting/HareketTuru.h"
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

// An entry point the menu's registry may already know (the entry has checked the rights).
template <typename... A, typename... Args>
void kayittanCagir(ekran::Islem<A...>& e, const QString& editorAdi, Args&&... args)
{
    if (e.hazir())
        e.cagri(std::forward<Args>(args)...);
    else
        hazirDegil(editorAdi);
}

namespace tur = hareket::tur;
namespace odeme = hareket::odeme;

// A kind 0 row belongs to the screen of its payment code; a missing row to the entry form.
int cariHareketKodu(int hareketId)
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(
        u"SELECT ODEMEKODU FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s, { hareketId });
    // A failed read is treated like a missing row, with payment code 0.
    return fnk_HareketYetkiKodu(tur::CariHareket, r.ok && !r.isEmpty() ? r.value(0, u"ODEMEKODU"_s).toInt() : 0);
}

} // namespace

int fnk_HareketYetkiKodu(int hareketTurKodu, int odemeKodu)
{
    switch (hareketTurKodu) {
    case tur::CariHareket:
        // Payment codes other than these three, Virman included, fall to the plain entry's 105.
        return odemeKodu == odeme::Kasa ? 202
            : odemeKodu == odeme::Banka || odemeKodu == odeme::KrediKarti ? 252
                                                                           : 105;
    case tur::StokAlisSatis:
        return 305;
    case tur::FaturaIsleme:
    case tur::FaturaKalem:
        return 403;
    case tur::Senet:
        return 502;
    case tur::Cek:
        return 552;
    case tur::PerakendeKalem:
        return 601;
    case tur::Uretim:
        return 902;
    case tur::Maas:
        return 802;
    default:
        // PerakendeSatis ends here too, unlike its lines (PerakendeKalem). The router's deletion
        // check asks for no screen right when it gets 0.
        return 0;
    }
}

// These codes repeat those of fnk_HareketYetkiKodu, so a change there belongs here too. The
// account entry takes a function instead, since its code depends on the row's payment code; an
// allowed call works the code out twice, for the check and for the scope, and so reads the row
// twice.
THareketEditorleri::THareketEditorleri()
    : frmCariHar_EkleDuzelt(cariHareketKodu)
    , frmStokAlSat(305)
    , frmFaturaGiris_SekmedeGoster(403)
    , frmFaturaGiris(ekran::faturaGirisKodu)
    , frmFaturaODE(403)
    , frmSenetEkleDuzelt(502)
    , frmCekEkleDuzelt(552)
    , frmPerkSatis(601)
    , FrmUretEkleDuzelt(902)
    , frmPers_MaasOdeme(802)
{
    frmCariHar_EkleDuzelt = [](int) { hazirDegil(u"Cari Hareket Ekle/Düzelt"_s); };
    frmStokAlSat = [](const tfStokHarInfo& h, tfFormAcIT mod) {
        // The registry is looked up at each call, not when the set is built, so a screen
        // registered later is still found.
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
    // Built on the first call and shared by reference, so an entry replaced by one caller is
    // replaced for all of them.
    static THareketEditorleri e;
    return e;
}
