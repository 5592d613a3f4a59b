// The personnel windows' entries: see PersonelGiris.h.
#include "personel/PersonelGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

// Gives every entry a callable body, because calling an empty std::function throws. Until a window
// registers, the caller gets a message and a value-initialised result.
TPersonelGirisleri::TPersonelGirisleri()
{
    fnk_PersKartShowForm = [](int, tfFormAcIT) {
        Dialogs::message(fnk_EditorHazirDegil(u"Personel Kartı"_s));
        return tfCariInfo {};
    };
    const auto maasHazirDegil = [] {
        Dialogs::message(fnk_EditorHazirDegil(u"Maaş Tahakkuk / Ödeme"_s));
        return tfCariHarInfo {};
    };
    fnk_MaasEKLE = [maasHazirDegil](int, double, const QString&) { return maasHazirDegil(); };
    fnk_MaasODEME_EKLE = [maasHazirDegil](int, double, const QString&) { return maasHazirDegil(); };
    fnk_MaasShowForm = [maasHazirDegil](int, int, tfFormAcIT) { return maasHazirDegil(); };
}

// A function-local static is built on first use, so start-up code may register entries whatever
// the order of initialisation.
TPersonelGirisleri& PersonelGirisleri()
{
    static TPersonelGirisleri g;
    return g;
}
