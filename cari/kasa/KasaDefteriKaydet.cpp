// The cash book's entry in the screen registry: the menu docks the one book as a tab and opens it
// on the first account of the kind.
#include "cari/kasa/KasaDefteriU.h"
#include "core/ui/EkranKaydi.h"

void fnk_KasaDefteriKaydet(TEkranKaydi& k)
{
    k.frmKasaDefteri.form = [] { return static_cast<QWidget*>(&frmKasaDefteri()); };
    k.frmKasaDefteri.cagri
        = [](int kasaId, int tur, tfFormAcIT mod) { frmKasaDefteri().fnk_FormShow1(kasaId, tur, mod); };
}
