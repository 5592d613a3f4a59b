// The cash account movements' entry in the screen registry: the menu docks the one window as a
// tab and tells it which kind to show.
#include "cari/kasa/KasaHareketU.h"
#include "core/ui/EkranKaydi.h"

void fnk_KasaHareketKaydet(TEkranKaydi& k)
{
    k.frmKasaHareket.form = [] { return static_cast<QWidget*>(&frmKasaHareket()); };
    k.frmKasaHareket.cagri = [](int vKasaID, int vKasaBankaTuru, tfFormAcIT vFormAcIT) {
        frmKasaHareket().fnk_FormShow1(vKasaID, vKasaBankaTuru, vFormAcIT);
    };
}
