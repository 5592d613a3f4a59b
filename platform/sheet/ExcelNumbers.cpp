// Number formats and day counts; see the header.
#include "platform/sheet/ExcelNumbers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace sheet {

NumberKind builtinFormatKind(int id)
{
    if ((id >= 14 && id <= 17) || id == 22)
        return NumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return NumberKind::Time;
    return NumberKind::Number;
}

NumberKind formatCodeKind(const QString& code)
{
    bool day = false, month = false, year = false, hour = false, second = false;
    const QString c = code.toLower();
    for (qsizetype i = 0; i < c.size(); ++i) {
        const QChar ch = c[i];
        if (ch == u';')
            break; // the first section formats the positive numbers that dates are
        if (ch == u'"') {
            const qsizetype end = c.indexOf(u'"', i + 1);
            i = end < 0 ? c.size() : end;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i; // an escaped, padding or fill character
        } else if (ch == u'[') {
            const qsizetype end = c.indexOf(u']', i + 1);
            const QString inner = c.mid(i + 1, (end < 0 ? c.size() : end) - i - 1);
            if (!inner.isEmpty() && (inner.count(inner[0]) == inner.size())) {
                // Elapsed time, [h], [mm] or [ss]: a time part whatever the letter.
                hour |= inner[0] == u'h' || inner[0] == u'm';
                second |= inner[0] == u's';
            }
            i = end < 0 ? c.size() : end;
        } else if (c.mid(i, 5) == u"am/pm"_s) {
            i += 4;
        } else if (c.mid(i, 3) == u"a/p"_s) {
            i += 2;
        } else if (ch == u'd') {
            day = true;
        } else if (ch == u'm') {
            month = true;
        } else if (ch == u'y') {
            year = true;
        } else if (ch == u'h') {
            hour = true;
        } else if (ch == u's') {
            second = true;
        }
    }
    if (day || year || (month && !hour && !second))
        return NumberKind::Date;
    if (hour || second || month)
        return NumberKind::Time;
    return NumberKind::Number;
}

namespace {

constexpr qint64 secondsPerDay = 86400;

// The calendar date of a whole day count; invalid outside the years 1900–9999.
QDate dayDate(qint64 days, bool date1904)
{
    if (date1904)
        return QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 that never was (day 60, read as 1 March): the days
    // before it count from 1899-12-31.
    return days < 61 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
}

} // namespace

QVariant numberValue(double v, NumberKind kind, bool date1904)
{
    if (kind == NumberKind::Number || !std::isfinite(v))
        return v;
    const double rounded = std::round(v * double(secondsPerDay));
    if (kind == NumberKind::Time) {
        if (rounded < 0 || rounded >= double(secondsPerDay))
            return v;
        return QTime(0, 0).addSecs(int(rounded));
    }
    // No calendar date before 1900 or after 9999 (day 2958465 in the 1900 system).
    if (rounded < (date1904 ? 0.0 : double(secondsPerDay)) || rounded >= 2958466.0 * double(secondsPerDay))
        return v;
    const qint64 total = qint64(rounded);
    const QDate date = dayDate(total / secondsPerDay, date1904);
    if (!date.isValid() || date.year() > 9999)
        return v;
    const int secs = int(total % secondsPerDay);
    if (secs == 0)
        return date;
    return QDateTime(date, QTime(0, 0).addSecs(secs));
}

} // namespace sheet
