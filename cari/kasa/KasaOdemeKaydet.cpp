// The collection form's registrations: the menu's entry frmKasaBankaOdeme, and the movement
// router's editors for the rows the form writes. A kind 0 row is the form's when it moves money
// through a cash account (payment code 1, 2 or 3) and has no record key: the account entry form
// keys every row it writes. Other kind 0 rows go on to the editor registered before.
#include "cari/HareketEditorleri.h"
#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/EkranKaydi.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct TKasaOdemeSatiri {
    int tur = 0;
    int odemeKodu = 0;
    int kasaBankaId = 0;
    int cariId = 0;
    bool refNoVar = false;
};

std::optional<TKasaOdemeSatiri> odemeSatiriOku(int id)
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT HAREKETTURKODU,ODEMEKODU,KASABANKAID,CARIID,REF_NO FROM "_s
            + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s,
        { id });
    if (!r.ok || r.isEmpty())
        return std::nullopt;
    TKasaOdemeSatiri s;
    s.tur = r.value(0, u"HAREKETTURKODU"_s).toInt();
    s.odemeKodu = r.value(0, u"ODEMEKODU"_s).toInt();
    s.kasaBankaId = r.value(0, u"KASABANKAID"_s).toInt();
    s.cariId = r.value(0, u"CARIID"_s).toInt();
    s.refNoVar = !r.value(0, u"REF_NO"_s).toString().trimmed().isEmpty();
    return s;
}

bool tahsilatSatiri(const TKasaOdemeSatiri& s)
{
    namespace odeme = hareket::odeme;
    return s.tur == hareket::tur::CariHareket && !s.refNoVar
        && (s.odemeKodu == odeme::Kasa || s.odemeKodu == odeme::Banka || s.odemeKodu == odeme::KrediKarti);
}

void duzelt(int hareketId, const TKasaOdemeSatiri& s)
{
    if (EkranKaydi().frmKasaBankaOdeme.izinli(s.kasaBankaId, hareketId, s.cariId, s.odemeKodu, faitDuzelt))
        KasaOdemeGirisleri().fnk_KBOdeme(s.kasaBankaId, hareketId, s.cariId, s.odemeKodu, faitDuzelt);
}

} // namespace

void fnk_KasaOdemeKaydet(TEkranKaydi& k)
{
    k.frmKasaBankaOdeme.cagri = [](int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu, tfFormAcIT mod) {
        KasaOdemeGirisleri().fnk_KBOdeme(vKasaBankaID, vHareketID, vCariID, vOdemeKodu, mod);
    };

    THareketEditorleri& e = HareketEditorleri();
    e.frmCariHar_EkleDuzelt = [onceki = e.frmCariHar_EkleDuzelt](int hareketId) {
        const std::optional<TKasaOdemeSatiri> s = odemeSatiriOku(hareketId);
        if (s && tahsilatSatiri(*s))
            duzelt(hareketId, *s);
        else if (onceki)
            onceki(hareketId);
    };
    // Salary rows open here until the personnel side brings its salary form.
    e.frmPers_MaasOdeme = [](int hareketId, int cariId, tfFormAcIT) {
        TKasaOdemeSatiri s;
        if (const std::optional<TKasaOdemeSatiri> okunan = odemeSatiriOku(hareketId))
            s = *okunan;
        s.cariId = cariId;
        duzelt(hareketId, s);
    };
}
