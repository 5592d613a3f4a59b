// The despatch windows' entries: see IrsaliyeGiris.h.
#include "belge/irsaliye/IrsaliyeGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

// Keeps replaceable entry points to the despatch billing windows, filled at first with defaults
// that show a message and return false, so a call before registration counts as nothing done.
TIrsaliyeGirisleri::TIrsaliyeGirisleri()
{
    fnk_IrsFaturaLandir = [](int) {
        Dialogs::message(fnk_EditorHazirDegil(u"İrsaliye Faturalandır"_s));
        return false;
    };
    fnk_showForm = [](int) {
        Dialogs::message(fnk_EditorHazirDegil(u"İrsaliye Yükle"_s));
        return false;
    };
}

TIrsaliyeGirisleri& IrsaliyeGirisleri()
{
    // Built at the first call, so registration and callers share one set whichever comes first.
    static TIrsaliyeGirisleri g;
    return g;
}
