// The account card window's entry in the registry of screens.
#include "cari/CariEkleDuzeltU.h"
#include "core/ui/EkranKaydi.h"

void fnk_CariKartKaydet(TEkranKaydi& k)
{
    k.frmCariEkleDuzelt.cagri = [](int cariId, tfFormAcIT mod) { frmCariEkleDuzelt().fnk_ShowForm(cariId, mod); };
}
