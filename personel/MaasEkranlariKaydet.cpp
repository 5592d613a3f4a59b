// The salary screens' registrations: see fnk_PersMaasKaydet in MaasOdemeEkleDuzeltU.h.
#include "cari/HareketEditorleri.h"
#include "core/ui/EkranKaydi.h"
#include "personel/MaasOdemeEkleDuzeltU.h"
#include "personel/PersMaasDurumU.h"
#include "personel/PersMaasTahakkukU.h"
#include "personel/PersonelGiris.h"

// Hooks the salary windows into the program by storing callbacks: the personnel entries, the
// movement router and the two screen records. No window is built here, since each accessor is
// called inside its lambda and so makes its form only when an entry is first used. The router goes
// back through PersonelGirisleri() at call time, so an entry replaced later also changes what the
// router opens.
void fnk_PersMaasKaydet(TEkranKaydi& k)
{
    TPersonelGirisleri& g = PersonelGirisleri();
    g.fnk_MaasEKLE = [](int cariId, double tutar, const QString& paraBirimi) {
        return frmPers_MaasOdeme().fnk_MaasEKLE(cariId, tutar, paraBirimi);
    };
    // Both add entries take the same arguments and differ only in the side the form gives the new
    // row, so swapping them would still compile.
    g.fnk_MaasODEME_EKLE = [](int cariId, double tutar, const QString& paraBirimi) {
        return frmPers_MaasOdeme().fnk_MaasODEME_EKLE(cariId, tutar, paraBirimi);
    };
    g.fnk_MaasShowForm = [](int hareketId, int cariId, tfFormAcIT mod) {
        return frmPers_MaasOdeme().fnk_ShowForm(hareketId, cariId, mod);
    };
    // The router opens every salary row here (it ran the collection form's stand-in before).
    HareketEditorleri().frmPers_MaasOdeme
        = [](int hareketId, int cariId, tfFormAcIT mod) { PersonelGirisleri().fnk_MaasShowForm(hareketId, cariId, mod); };
    k.frmPersMaasDurum.form = [] { return static_cast<QWidget*>(&frmPersMaasDurum()); };
    k.frmPersMaasTahakkuk.form = [] { return static_cast<QWidget*>(&frmPersMaasTahakkuk()); };
}
