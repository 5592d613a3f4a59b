// The defaults of the replaceable set (see GelirGiderGiris.h): each window puts its own in place.
#include "gelirgider/GelirGiderGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace {

// Only shows the message; each default below then returns its own neutral value.
void hazirDegil(const QString& ad)
{
    Dialogs::message(fnk_EditorHazirDegil(ad));
}

} // namespace

// Calling an empty std::function throws, so every member gets a default. Its 0, or a choice with
// cbSecimOK false, reads to callers as nothing saved or chosen.
TGelirGiderGirisleri::TGelirGiderGirisleri()
    : fnkGGKartEKLE([](int, int) { hazirDegil(u"Gelir/Gider Kartı"_s); return 0; })
    , fnkGGKartDUZELT([](int, int) { hazirDegil(u"Gelir/Gider Kartı"_s); return 0; })
    , fnkGGKartSec([](int) { hazirDegil(u"Gelir/Gider Kart Seçimi"_s); return TGGKartSecim {}; })
    , fnk_GelGidEKLE([](int, int, int, int) { hazirDegil(u"Gelir Gider İşlemi"_s); return 0; })
    , fnk_GelGidDUZELT([](int) { hazirDegil(u"Gelir Gider İşlemi"_s); return 0; })
    , fnk_GelGidOdemeEKLE([](const QVariantMap&, int, int, int, int) { hazirDegil(u"Gelir Gider Ödemesi"_s); return 0; })
    , fnk_GelGidOdemeDUZELT([](int) { hazirDegil(u"Gelir Gider Ödemesi"_s); return 0; })
{
}

// Built on first use, so registration can come at any time; the shared reference shows a replaced
// entry to everyone.
TGelirGiderGirisleri& GelirGiderGirisleri()
{
    static TGelirGiderGirisleri girisler;
    return girisler;
}
