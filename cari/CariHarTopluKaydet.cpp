// The all-account-movements list's entry in the screen registry: the menu docks the one list as
// a tab and shows it.
#include "cari/CariHar_TopluListeU.h"
#include "core/ui/EkranKaydi.h"

void fnk_CariHarTopluKaydet(TEkranKaydi& k)
{
    k.frmCariHareket_Toplu.form = [] { return static_cast<QWidget*>(&frmCariHareket_Toplu()); };
}
