// The transfer's entry in the screen registry: the menu's codes open the one form with their kinds.
#include "cari/kasa/KasaParaTransferU.h"
#include "core/ui/EkranKaydi.h"

void fnk_KasaTransferKaydet(TEkranKaydi& k)
{
    k.frmKasaParaTransfer.cagri = [](int kaynakTur, int hedefTur, int kaynakId, int hedefId) {
        frmKasaParaTransfer().fnk_FormAc(kaynakTur, hedefTur, kaynakId, hedefId);
    };
}
