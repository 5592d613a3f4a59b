// The cheque and note windows' entries: see CekSenetGiris.h.
#include "ceksenet/CekSenetGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

TCekSenetGirisleri::TCekSenetGirisleri()
{
    // Makes a placeholder entry for a window title. The inner lambda copies ad, because it is
    // called long after this constructor has returned; it shows the message and gives back a
    // default-made result.
    const auto form = [](const QString& ad) {
        return [ad](int, int, tfFormAcIT) {
            Dialogs::message(fnk_EditorHazirDegil(ad));
            return tfCariHarInfo {};
        };
    };
    frmSenetEkleDuzelt = form(u"Senet Ekle/Düzelt"_s);
    frmCekEkleDuzelt = form(u"Çek Ekle/Düzelt"_s);
    frmSenetODE = form(u"Senet Ödeme / Tahsilat"_s);
    fnk_TaksitSenetEkle = [](int, int) {
        Dialogs::message(fnk_EditorHazirDegil(u"Taksit Senedi Oluştur"_s));
        return 0;
    };
    fnkSenetTaksitListeForm = [](int, int, int) {
        Dialogs::message(fnk_EditorHazirDegil(u"Taksitli Senet Listesi"_s));
        return 0;
    };
}

// Returned by non-const reference, so an entry assigned through it is seen by every later caller.
TCekSenetGirisleri& CekSenetGirisleri()
{
    static TCekSenetGirisleri g;
    return g;
}
