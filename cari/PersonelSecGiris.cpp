// The personnel picker's entry: see PersonelSecGiris.h.
#include "cari/PersonelSecGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

TPersonelSecGirisleri::TPersonelSecGirisleri()
{
    // An empty result has secimOK false, so the payment form's btnPersonelSecClick leaves its row
    // as it was while the default entry is in place.
    fnk_PersSEC = [](const QString&, bool, bool) {
        Dialogs::message(fnk_EditorHazirDegil(u"Personel Seç"_s));
        return TPersonelSecimi {};
    };
}

TPersonelSecGirisleri& PersonelSecGirisleri()
{
    static TPersonelSecGirisleri g;
    return g;
}
