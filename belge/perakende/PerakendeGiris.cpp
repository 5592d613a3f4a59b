// The point-of-sale windows' entries: see PerakendeGiris.h.
#include "belge/perakende/PerakendeGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

TPerakendeGirisleri::TPerakendeGirisleri()
{
    // The entries below capture this lambda by value, so it stays valid after the constructor has
    // returned.
    const auto hazirDegil = [](const QString& ad) { Dialogs::message(fnk_EditorHazirDegil(ad)); };
    // Until it is replaced this entry returns 0, the same answer as a dialog closed without
    // saving, so a caller needs no separate case for it.
    fnk_SatisOdeme = [=](int, int, int, tfFormAcIT) {
        hazirDegil(u"Satış Ödemesi"_s);
        return 0;
    };
    fnk_SatisDUZELT = [=](int) {
        hazirDegil(u"Satış Ödemesi"_s);
        return 0;
    };
    fnk_HarEKLE = [=](int) {
        hazirDegil(u"Satış Hareketi"_s);
        return 0;
    };
    fnk_HarDuzelt = [=](int) {
        hazirDegil(u"Satış Hareketi"_s);
        return 0;
    };
    fnk_HizliTahsilat = [=](int, int, const TPerkAyarlari&) {
        hazirDegil(u"Satış Ödemesi"_s);
        return TPerkTahsilatSonucu {};
    };
    fnk_YeniSatisPenceresi = [=](bool) { hazirDegil(u"Perakende Satış"_s); };
    fnk_KasiyerCikis = [=] { hazirDegil(u"Kasiyer Girişi"_s); };
}

TPerakendeGirisleri& PerakendeGirisleri()
{
    // Built on the first call, so code that registers a window gets a filled set however early it
    // runs.
    static TPerakendeGirisleri g;
    return g;
}
