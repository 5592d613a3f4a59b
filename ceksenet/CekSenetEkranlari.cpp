/*
 * Registers the cheque and note screens by handing the one registry record to each window group's
 * own registration function in turn.
 */
#include "ceksenet/CekSenetEkranlari.h"

#include "ceksenet/KagitEkleDuzeltU.h"
#include "ceksenet/CekSenetAylikRapor1U.h"
#include "ceksenet/SenetTaksitliEkleU.h"
#include "ceksenet/CekSenetListeU.h"

#include "ceksenet/PortfoyU.h"
#include "core/ui/EkranKaydi.h"

void fnk_CekSenetEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_KagitFormlariKaydet(k);
    fnk_SenetTaksitKaydet(k);
    fnk_CekSenetAylikRaporKaydet(k);
    fnk_CekSenetListeleriKaydet(k);
    fnk_PortfoyKaydet(k);
}
