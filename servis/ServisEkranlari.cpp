/*
 * Registers the service screens by handing the one registry to each screen's own function, then
 * installs the factory that creates the calendar's event dialog for a given parent.
 */
#include "servis/ServisEkranlari.h"

#include "core/ui/EkranKaydi.h"
#include "servis/FAjanda_EditorU.h"
#include "servis/GarantiTakipListeU.h"
#include "servis/PeriyodikBakimListU.h"
#include "servis/SeriNolistU.h"
#include "servis/TServisGirisU.h"
#include "servis/TServisListU.h"

void fnk_ServisEkranlariniKaydet(TEkranKaydi& k)
{
    fnk_TServisListKaydet(k);
    fnk_TServisGirisKaydet(k);
    fnk_PeriyodEkranlariKaydet(k);
    fnk_GarantiEkranlariKaydet(k);
    fnk_SeriNoEkranlariKaydet(k);
    takvim::fnk_OlayDialoguKur([](QWidget* p) { return new TFAjanda_Edit1(p); });
}
