/*
 * Connects the stock, warehouse and production windows to the program through two separate entry
 * points. The first passes the screen registry to each window's own registration function and then
 * sets the posting hook that refreshes a card's last prices. The second only describes five
 * windows to the splash form, which can then create them early. Neither function opens a window
 * itself.
 */
#include "stok/StokEkranlari.h"

#include "core/posting/FonkKontrol.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"
#include "platform/ui/ErrorReport.h"
#include "stok/HizmetListU.h"
#include "stok/StokALExcelU.h"
#include "stok/StokAlSatU.h"
#include "stok/StokAylikRapor1U.h"
#include "stok/StokDurumRaporU.h"
#include "stok/StokEkleDuzeltU.h"
#include "stok/StokFavoriSec1U.h"
#include "stok/StokHarGecmisiU.h"
#include "stok/StokHareketStokU.h"
#include "stok/StokHareketU.h"
#include "stok/StokHareket_TopluU.h"
#include "stok/StokKartKurallari.h"
#include "stok/StokLimitU.h"
#include "stok/StokListesiU.h"
#include "stok/StokSecU.h"
#include "stok/depo/DepoListeU.h"
#include "stok/depo/DepoStokDurumuU.h"
#include "stok/depo/DepoStokHareketU.h"
#include "stok/depo/TransferFisListU.h"
#include "stok/uretim/UReceteListU.h"
#include "stok/uretim/UretimHareketRaporU.h"
#include "stok/uretim/UretimListesiU.h"
#include "stok/uretim/UretimPlanlamaU.h"

void fnk_StokEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_StokLimitKaydet();
    fnk_StokKartPenceresiKaydet(k);
    fnk_HizmetListKaydet(k);
    fnk_StokExcelKaydet(k);
    fnk_DepoKaydet(k);
    fnk_DepoStokDurumuKaydet(k);
    fnk_DepoStokHareketKaydet(k);
    fnk_StokAylikRaporKaydet(k);
    fnk_StokListesiKaydet(k);
    fnk_StokAlSatPenceresiKaydet(k);
    fnk_StokHareketKaydet(k);
    fnk_StokHareketTopluKaydet(k);
    fnk_StokHareketSTOKKaydet(k);
    fnk_StokHarGecmisiKaydet(k);
    fnk_UretimHareketRaporKaydet(k);
    fnk_UretimPlanlamaKaydet(k);
    fnk_StokDurumRaporKaydet(k);
    fnk_DepoTransferKaydet(k);
    fnk_ReceteListKaydet(k);
    fnk_UretimListeKaydet(k);
    // After every stored line: the card's last prices. The line is stored already; whatever goes
    // wrong here is reported and never reaches the caller.
    TfonkKontrol::kancalar().fnk_BFiyatGuncelle = [](int stokId) {
        // Inside the lambda this name means the free function, not the hook member being assigned,
        // so the hook does not call itself.
        try {
            fnk_BFiyatGuncelle(stokId);
        } catch (...) {
            ui::reportCurrentException();
        }
    };
}

void fnk_StokAcilisFormlariniKaydet()
{
    // Stays true for the life of the process, so a second call adds no duplicate entries to the
    // splash list.
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
    // Each entry holds the text to show, a test whether the window already exists, and a lambda
    // that calls the window's accessor. The accessor's result is dropped because the call is made
    // only for its side effect: the first call creates the window.
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokLimit Yükleniyor"), frmStokLimitOlusturuldu,
        [] { frmStokLimit(); } });
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokEkleDuzelt Yükleniyor"), frmStokEkleDuzeltOlusturuldu,
        [] { frmStokEkleDuzelt(); } });
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokSEC Yükleniyor"), frmStokSECOlusturuldu,
        [] { frmStokSEC(); } });
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokFavoriSec1 Yükleniyor"), frmStokFavoriSec1Olusturuldu,
        [] { frmStokFavoriSec1(); } });
    TfrmAcilisForm::fnk_FormKaydet({ QStringLiteral("frmStokAlSat Yükleniyor"), frmStokAlSatOlusturuldu,
        [] { frmStokAlSat(); } });
}
