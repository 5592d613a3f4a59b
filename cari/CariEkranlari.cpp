#include "cari/CariEkranlari.h"

#include "cari/CariALExcelU.h"
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariListeleU.h"
#include "cari/KasaParaTransferU.h"
#include "core/ui/EkranKaydi.h"

void fnk_CariEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_CariKartKaydet(k);
    fnk_CariListeKaydet(k);
    fnk_CariExcelKaydet(k);
    fnk_KasaTransferKaydet(k);
}
