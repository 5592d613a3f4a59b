// The account statement's entry in the screen registry: the menu and the account list dock the one
// window as a tab and give it the account to show (0: every account).
#include "cari/CariHareketU.h"
#include "core/SharedTypes.h"
#include "core/ui/EkranKaydi.h"

void fnk_CariHareketKaydet(TEkranKaydi& k)
{
    k.frmCariHareket.form = [] { return static_cast<QWidget*>(&frmCariHareket()); };
    k.frmCariHareket.cagri = [](int vCariID, int vCariHareketID, tfFormAcIT vFormAcIT) {
        TfrmCariHareket& f = frmCariHareket();
        f.fnk_ShowForm(vCariID, vCariHareketID, vFormAcIT);
        // An account given: the list is that account alone, loaded at once.
        if (vCariID > 0)
            f.fnkAnaCariAc(vCariID);
    };
}
