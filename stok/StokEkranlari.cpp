#include "stok/StokEkranlari.h"

#include "core/posting/FonkKontrol.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokFavoriSec1U.h"
#include "stok/StokKartKurallari.h"

void fnk_StokEkranlariniKaydet(TEkranKaydi& k)
{
    (void)k;
    // After every stored line: the card's last prices. The line is stored already; whatever goes
    // wrong here is reported and never reaches the caller.
    TfonkKontrol::kancalar().fnk_BFiyatGuncelle = [](int stokId) {
        try {
            fnk_BFiyatGuncelle(stokId);
        } catch (...) {
            ui::reportCurrentException();
        }
    };
}

void fnk_StokAcilisFormlariniKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokFavoriSec1 Yükleniyor"), frmStokFavoriSec1Olusturuldu,
        [] { frmStokFavoriSec1(); } });
}
