// Serials entered without a document: see SeriNoDirektKurallari.h.
#include "servis/SeriNoDirektKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "servis/SeriNoArama.h"
#include "servis/SeriNoKalemKurallari.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text checks every direct entry passes: long enough, and no other live direct entry of the
// kind with it. "" when it passes; a lookup error is thrown.
QString metinKontroluDirekt(const QString& seriNo, int islemKodu, int kendiId)
{
    if (seriNo.size() < 2)
        return u"Seri no girilmemiş veya yetersiz"_s;
    const int id = fnk_SeriNoBul(seriNo, islemKodu);
    // On an edited row the lookup may find the row itself: row 12 finding 12 passes, row 12
    // finding 15 is refused.
    if (id != 0 && id != kendiId)
        return seriNo + u" Seri No zaten kayıtlı"_s;
    return {};
}

// The message of a refusal or of a lookup error; true when none.
bool gecerliDirekt(const std::function<QString()>& kontrol)
{
    // The check comes in as a callable so that an error thrown by its lookup is caught here. In
    // the before-post step this turns a database error into a refused post instead of an exception
    // passing through the dataset.
    try {
        const QString red = kontrol();
        if (red.isEmpty())
            return true;
        Dialogs::message(red);
    } catch (const std::runtime_error& e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace

void fnk_DirektSeriNoAlanlariKur(db::Dataset& liste, std::function<int()> islemKodu)
{
    fnk_SeriNoAlanlariKur(liste);

    // The callable is kept in the hook and asked again for each new row, so whatever it captures
    // must live as long as the dataset uses the hook.
    liste.onNewRecord = [islemKodu = std::move(islemKodu)](db::RowSet& r) {
        // The links start at 0, not NULL: 0 is what the stock test below and the sold-serial
        // condition take as "none".
        for (const QString& alan : { u"STOKID"_s, u"CARIHAREKETID"_s, u"CARIID"_s, u"BAGLIFATURAID"_s })
            r.fieldByName(alan)->setValue(0);
        r.fieldByName(u"GARANTIGUN"_s)->setValue(kSeriNoGarantiGunu);
        r.fieldByName(u"TARIH"_s)->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        r.fieldByName(u"DIREKTGIRIS"_s)->setValue(true);
        r.fieldByName(u"SILINDI"_s)->setValue(false);
        r.fieldByName(u"ISLEMKODU"_s)->setValue(islemKodu());
    };
    liste.beforePost = [](db::RowSet& r) {
        // Worked out at each post, so a changed date or number of days carries over: 01.03.2024
        // with 365 days ends on 01.03.2025.
        r.fieldByName(u"GARANTIBITISTARIHI"_s)
            ->setValue(fnk_GarantiBitisTarihi(
                r.fieldByName(u"TARIH"_s)->asDateTime(), r.fieldByName(u"GARANTIGUN"_s)->asInteger()));
        // A serial typed into the grid has no stock to be found by; it is not written.
        if (r.fieldByName(u"STOKID"_s)->asInteger() == 0) {
            Dialogs::message(u"Stok Kartı Seçilmemiş. Lütfen Seri nonun kaydededileceği bir stok kartı seçin"_s);
            return false;
        }
        return gecerliDirekt([&r] {
            return metinKontroluDirekt(veriseti::metin(r, u"SERINOTXT"_s), r.fieldByName(u"ISLEMKODU"_s)->asInteger(),
                r.fieldByName(u"SERINOID"_s)->asInteger());
        });
    };
}

bool fnk_DirektSeriNolariAc(db::Dataset& liste, int islemKodu)
{
    // The column list is taken from `liste`, so fnk_DirektSeriNoAlanlariKur has to have declared
    // the columns before this runs.
    return veriseti::ac(liste,
        { u"SELECT "_s + fnk_SQLAlanListesi(liste, QString()) + u" FROM "_s + AktifTabloOnEki
                + u"SERINOHAREKET WHERE DIREKTGIRIS=#True AND IslemKodu=? AND SILINDI=#False ORDER BY SERINOID"_s,
            { islemKodu } });
}

QString fnk_DirektSeriNoKontrol(const TDirektSeriNo& g)
{
    if (g.seriNo.size() < 2)
        return u"Seri no girilmemiş veya yetersiz"_s;
    if (g.stokId == 0)
        return u"Stok Seçilmemiş. Seri noların kaydedileceği stok seçin "_s;
    // The row does not exist yet, so its own id is given as 0 and any entry found counts as a
    // duplicate.
    return metinKontroluDirekt(g.seriNo, g.islemKodu, 0);
}

bool fnk_DirektSeriNoEkle(db::Dataset& liste, const TDirektSeriNo& g)
{
    // The checks run before the test for an open list, so a refusal is shown even when the list is
    // closed; a closed list by itself returns false without a message.
    if (!gecerliDirekt([&g] { return fnk_DirektSeriNoKontrol(g); }) || !liste.active())
        return false;
    liste.append();
    // These values replace the defaults of the new row, so the kind written is the one that was
    // checked. The end date is not set here because the before-post step derives it.
    liste.fieldByName(u"ISLEMKODU"_s)->setValue(g.islemKodu);
    liste.fieldByName(u"SERINOTXT"_s)->setValue(g.seriNo);
    liste.fieldByName(u"TARIH"_s)->setValue(QDateTime(g.tarih, QTime(0, 0)));
    liste.fieldByName(u"GARANTIGUN"_s)->setValue(g.garantiGun);
    liste.fieldByName(u"STOKID"_s)->setValue(g.stokId);
    liste.fieldByName(u"STOKADI"_s)->setValue(g.stokAdi);
    // Without an account CARIID keeps its default 0 and UNVAN is left alone.
    if (g.cariId > 0) {
        liste.fieldByName(u"CARIID"_s)->setValue(g.cariId);
        liste.fieldByName(u"UNVAN"_s)->setValue(g.unvan);
    }
    if (fnk_SatiriTekIslemdeKaydet(liste) == 1)
        return true;
    // Drops the appended row, so a failed write does not leave the list in the middle of an
    // insert.
    liste.cancel();
    return false;
}
