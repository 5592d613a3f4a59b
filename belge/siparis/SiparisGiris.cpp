// The order windows' entries: see SiparisGiris.h.
#include "belge/siparis/SiparisGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

TSiparisGirisleri::TSiparisGirisleri()
{
    fnk_SipFaturaLandir = [](int) {
        Dialogs::message(fnk_EditorHazirDegil(u"Sipariş Faturalandır"_s));
        return false;
    };
    fnk_showForm = [](int) {
        Dialogs::message(fnk_EditorHazirDegil(u"Sipariş Yükle"_s));
        return false;
    };
}

TSiparisGirisleri& SiparisGirisleri()
{
    // Built on the first call, so a start-up registration finds the default entries already in
    // place and overwrites them; the returned reference lets it assign in place.
    static TSiparisGirisleri g;
    return g;
}
