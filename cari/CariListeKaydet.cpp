// The account list's entry in the screen registry: the menu opens the one list as a tab.
#include "cari/CariListeleU.h"
#include "core/ui/EkranKaydi.h"

void fnk_CariListeKaydet(TEkranKaydi& k)
{
    k.frmCariListele.form = [] { return static_cast<QWidget*>(&frmCariListele()); };
}
