#include "platform/db/JetDate.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kJulianDayOfZero = 2415019; // 1899-12-30
constexpr qint64 kMsPerDay = 86400000;
constexpr double kFirstDay = -657434.0;      // 0100-01-01
constexpr double kLastDay = 2958466.0;       // 10000-01-01 (exclusive)

// Reads 1..maxDigits ASCII digits at `i`; -1 when there are none.
int readNumber(QStringView s, qsizetype& i, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (i < s.size() && digits < maxDigits && s[i] >= u'0' && s[i] <= u'9') {
        value = value * 10 + (s[i].unicode() - u'0');
        ++i;
        ++digits;
    }
    return digits ? value : -1;
}

bool expect(QStringView s, qsizetype& i, char16_t ch)
{
    if (i < s.size() && s[i] == QChar(ch)) {
        ++i;
        return true;
    }
    return false;
}

} // namespace

double toJetDate(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const double days = double(date.toJulianDay() - kJulianDayOfZero);
    const double frac = double(time.msecsSinceStartOfDay()) / double(kMsPerDay);
    return days >= 0 ? days + frac : days - frac;
}

double toJetDate(const QDateTime& dt)
{
    if (!dt.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return toJetDate(dt.date(), dt.time());
}

bool jetDateInRange(double value) { return std::isfinite(value) && value > kFirstDay - 1.0 && value < kLastDay; }

qint64 jetDateMsecs(double value)
{
    const double whole = std::trunc(value);
    return qint64(whole) * kMsPerDay + std::llround(std::fabs(value - whole) * double(kMsPerDay));
}

qint64 jetDateMsecs(QDate date, QTime time)
{
    return (date.toJulianDay() - kJulianDayOfZero) * kMsPerDay + time.msecsSinceStartOfDay();
}

QDateTime fromJetDate(double value)
{
    if (!jetDateInRange(value))
        return {};
    const double whole = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - whole) * double(kMsPerDay));
    QDate date = QDate::fromJulianDay(qint64(whole) + kJulianDayOfZero);
    if (ms >= kMsPerDay) {
        // Rounding reached midnight: that is the next calendar day.
        date = date.addDays(1);
        ms = 0;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString jetDateNumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("NULL");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buf, res.ptr - buf);
    if (!text.contains(u'.'))
        text += u".0";
    return text;
}

std::optional<QDateTime> parseJetDateText(QStringView text)
{
    const auto parts = parseJetDateParts(text);
    if (!parts)
        return std::nullopt;
    return QDateTime(parts->first, parts->second);
}

std::optional<std::pair<QDate, QTime>> parseJetDateParts(QStringView text)
{
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    int year = 0, month = 0, day = 0;

    const int first = readNumber(s, i, 4);
    if (first < 0)
        return std::nullopt;
    if (i == 4 && expect(s, i, u'-')) {
        year = first;
        month = readNumber(s, i, 2);
        if (month < 0 || !expect(s, i, u'-'))
            return std::nullopt;
        day = readNumber(s, i, 2);
    } else if (i <= 2 && expect(s, i, u'/')) {
        month = first;
        day = readNumber(s, i, 2);
        if (day < 0 || !expect(s, i, u'/'))
            return std::nullopt;
        const qsizetype yearStart = i;
        year = readNumber(s, i, 4);
        if (i - yearStart != 4)
            return std::nullopt;
        if (!QDate::isValid(year, month, day) && QDate::isValid(year, day, month))
            std::swap(month, day);
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    if (day < 0 || !date.isValid())
        return std::nullopt;

    QTime time(0, 0);
    if (i < s.size()) {
        if (!expect(s, i, u' '))
            return std::nullopt;
        while (i < s.size() && s[i] == u' ')
            ++i;
        const int h = readNumber(s, i, 2);
        if (h < 0 || !expect(s, i, u':'))
            return std::nullopt;
        const int m = readNumber(s, i, 2);
        int sec = 0, ms = 0;
        if (m < 0)
            return std::nullopt;
        if (expect(s, i, u':')) {
            sec = readNumber(s, i, 2);
            if (sec < 0)
                return std::nullopt;
            if (expect(s, i, u'.')) {
                const qsizetype msStart = i;
                ms = readNumber(s, i, 3);
                if (ms < 0)
                    return std::nullopt;
                for (qsizetype d = i - msStart; d < 3; ++d)
                    ms *= 10;
            }
        }
        if (i != s.size() || !QTime::isValid(h, m, sec, ms))
            return std::nullopt;
        time = QTime(h, m, sec, ms);
    }
    return std::pair{date, time};
}
