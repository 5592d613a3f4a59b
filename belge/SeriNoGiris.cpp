// The serial-number entry: see SeriNoGiris.h.
#include "belge/SeriNoGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

// Builds, on first use, the one set holding the serial-number call, whose default ignores the line
// and shows a message.
TSeriNoGirisleri::TSeriNoGirisleri()
{
    fnk_KalemSeriNoEkle = [](db::RowSet&) { Dialogs::message(fnk_EditorHazirDegil(u"Seri No Ekle"_s)); };
}

TSeriNoGirisleri& SeriNoGirisleri()
{
    static TSeriNoGirisleri g;
    return g;
}
