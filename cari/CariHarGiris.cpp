// The entry form's calls at their defaults: see CariHarGiris.h.
#include "cari/CariHarGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

// Gives each call a default that shows a message in place of the missing screen; the entry call
// also returns a record whose account is the one passed in, the rest untouched.
TCariHarGirisleri::TCariHarGirisleri()
{
    fnk_CHHAR_EKLE = [](int vCariID) {
        Dialogs::message(fnk_EditorHazirDegil(u"Cari Hareket Ekle/Düzelt"_s));
        tfCariHarInfo r;
        r.ch_CariID = vCariID;
        return r;
    };
    fnk_CharDekontYazdir = [](int, int) { Dialogs::message(fnk_EditorHazirDegil(u"Cari Hareket Dekontu"_s)); };
}

TCariHarGirisleri& CariHarGirisleri()
{
    static TCariHarGirisleri g;
    return g;
}
