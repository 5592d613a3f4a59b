/*
 * Runs a caller's database work in one transaction and turns a failure, thrown or returned, into a
 * false result. The row-saving function builds on it: it passes the row's post as the work and
 * maps the outcome to its own codes.
 */
#include "cari/TekIslem.h"

#include "core/DegisiklikBildirimi.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/RowSet.h"
#include "platform/ui/ErrorReport.h"

using namespace Qt::Literals::StringLiterals;

bool fnk_TekIslemde(const std::function<bool()>& is, const QString& hataMesaji)
{
    bool tamam = false;
    try {
        db::Connection* c = frmData().Bagla_AdoMainConnect();
        if (!c)
            throw db::DbError(u"Veri tabanı bağlantısı açık değil."_s);
        // The transaction object dies when the try block is left, so a rollback is over before a
        // message box waits for the user.
        db::Transaction tx(*c);
        if (is()) {
            tx.commit();
            // Set before the notice: if that throws, the exception is reported but the result
            // still says committed.
            tamam = true;
            DegisiklikBildirimi().bildir();
        }
    } catch (...) {
        ui::reportCurrentException();
    }
    if (!tamam && !hataMesaji.isEmpty())
        Dialogs::error(hataMesaji);
    return tamam;
}

int fnk_SatiriTekIslemdeKaydet(db::RowSet& satir)
{
    const auto yaziliyor = [&satir] {
        return satir.state() == db::RowSet::State::Edit || satir.state() == db::RowSet::State::Insert;
    };
    if (!satir.active() || !yaziliyor())
        return 0;
    const QString evrakNo = satir.fieldByName(u"EVRAKNO"_s)->asString();
    if (fnk_TekIslemde([&satir] { return satir.post(); }))
        return 1;
    if (yaziliyor())
        satir.fieldByName(u"EVRAKNO"_s)->setValue(evrakNo);
    return -1;
}
