#include "platform/ui/ErrorReport.h"

#include "platform/db/DbError.h"

#include <QtGlobal>

using namespace Qt::Literals::StringLiterals;

namespace ui {

static ErrorReporter s_reporter;

void setErrorReporter(ErrorReporter r) { s_reporter = std::move(r); }

void reportCurrentException()
{
    QString message, sql;
    try {
        throw;
    } catch (const db::DbError& e) {
        message = e.message();
        // A write refused by a read-only file or a right is told in words alone, never as a failed
        // statement.
        if (!e.toldInWords())
            sql = e.sql();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = u"Beklenmeyen bir hata oluştu."_s;
    }
    if (s_reporter)
        s_reporter(message, sql);
    else
        qWarning("%s", qUtf8Printable(sql.isEmpty() ? message : message + u'\n' + sql));
}

} // namespace ui
