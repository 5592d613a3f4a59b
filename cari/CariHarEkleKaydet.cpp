// The account entry form's registrations: the menu's entry frmCariHar_EkleDuzelt, the calls of
// CariHarGiris.h (a new entry that returns the saved row, the receipt), and the movement router's
// kind 0 editor. The collection form registers after this one and keeps it for the rows it does not
// own.
#include "cari/CariHarEkleDuzeltU.h"
#include "cari/CariHarGiris.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/EkranKaydi.h"

void fnk_CariHarEkleKaydet(TEkranKaydi& k)
{
    k.frmCariHar_EkleDuzelt.cagri = [](int vCariID) { frmCariHar_EkleDuzelt().fnk_CHHAR_EKLE(vCariID); };
    TCariHarGirisleri& g = CariHarGirisleri();
    g.fnk_CHHAR_EKLE = [](int vCariID) {
        if (!EkranKaydi().frmCariHar_EkleDuzelt.izinli(vCariID))
            return tfCariHarInfo {};
        return frmCariHar_EkleDuzelt().fnk_CHHAR_EKLE(vCariID);
    };
    g.fnk_CharDekontYazdir
        = [](int vHareketID, int vCariID) { frmCariHar_EkleDuzelt().fnk_CharDekontYazdir(vHareketID, vCariID); };
    // The entry form itself is the accounts area's; the entry's row may be a cash area's too
    // (checked by the editor entry).
    HareketEditorleri().frmCariHar_EkleDuzelt = [](int hareketId) {
        if (EkranKaydi().frmCariHar_EkleDuzelt.izinli(0))
            frmCariHar_EkleDuzelt().fnk_CHHAR_DUZELT(hareketId);
    };
}
