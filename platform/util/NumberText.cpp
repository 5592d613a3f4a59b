/*
 * Reads numbers and dates as a user types them and words the message when the input cannot be
 * used. Number texts pass through splitNumber(), which yields plain digit strings; rounding and
 * length checks work on these digits before a double is made. The checks return an empty string
 * when there is nothing to report.
 */
#include "platform/util/NumberText.h"

#include <QList>

#include <cmath>
#include <QString>

namespace util {

namespace {

// True for an empty text as well; callers that need at least one digit check for that themselves.
bool allDigits(QStringView s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "1.250.000" and "250": thousands grouped by dots (or no dot at all).
bool groupedWhole(QStringView s)
{
    const QList<QStringView> groups = s.split(u'.');
    if (groups.size() == 1)
        return allDigits(s);
    // A leading zero rules out grouping, so "0.500" is later read as one half and not as 500.
    const QStringView head = groups.first();
    if (head.isEmpty() || head.size() > 3 || head.front() == u'0' || !allDigits(head))
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3 || !allDigits(groups[i]))
            return false;
    return true;
}

// Rounds the digits of whole + fraction to `decimals` fraction digits, half away from zero.
void roundDigits(QString& whole, QString& fraction, int decimals)
{
    // Negative decimals mean no rounding.
    if (decimals < 0 || fraction.size() <= decimals)
        return;
    const bool up = fraction.at(decimals) >= u'5';
    fraction.truncate(decimals);
    if (!up)
        return;
    // The carry may run through the point: 9 and 996 at 2 decimals become "999", then "1000",
    // which splits into 10 and 00.
    QString digits = whole + fraction;
    qsizetype i = digits.size() - 1;
    for (; i >= 0 && digits.at(i) == u'9'; --i)
        digits[i] = u'0';
    if (i >= 0)
        digits[i] = QChar(digits.at(i).unicode() + 1);
    else
        digits.prepend(u'1');
    whole = digits.left(digits.size() - decimals);
    fraction = digits.right(decimals);
}

// The digits of a number text before and after its point; false when it is no number.
bool splitNumber(QStringView text, bool& negative, QString& whole, QString& fraction)
{
    text = text.trimmed();
    negative = text.startsWith(u'-');
    if (negative)
        text = text.mid(1);
    if (text.count(u',') > 1)
        return false;
    if (const qsizetype comma = text.indexOf(u','); comma >= 0) {
        const QStringView before = text.left(comma), after = text.mid(comma + 1);
        // Nothing before the comma is allowed, so ",5" is a number.
        if (!before.isEmpty() && !groupedWhole(before))
            return false;
        if (!allDigits(after))
            return false;
        whole = before.toString().remove(u'.');
        fraction = after.toString();
    } else if (groupedWhole(text)) {
        whole = text.toString().remove(u'.');
    } else if (text.count(u'.') == 1) {
        const qsizetype dot = text.indexOf(u'.');
        if (!allDigits(text.left(dot)) || !allDigits(text.mid(dot + 1)))
            return false;
        whole = text.left(dot).toString();
        fraction = text.mid(dot + 1).toString();
    } else {
        return false;
    }
    // Rejects texts without any digit, such as "-" or ",".
    return !whole.isEmpty() || !fraction.isEmpty();
}

// "999999999999.99" as the user reads it: "999.999.999.999,99".
QString groupedText(double value)
{
    const QString plain = QString::number(value, 'f', 2);
    QString whole = plain.left(plain.indexOf(u'.'));
    // Works from the right so that earlier positions stay valid: 1234567 becomes 1234.567, then
    // 1.234.567.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    const QString fraction = plain.mid(plain.indexOf(u'.') + 1);
    return fraction == u"00" ? whole : whole + u',' + fraction;
}

} // namespace

std::optional<double> parseNumberText(QStringView text, int decimals)
{
    bool negative = false;
    QString whole, fraction;
    if (!splitNumber(text, negative, whole, fraction))
        return std::nullopt;
    // Rounding the typed digits avoids binary error: "1,005" at 2 decimals gives 1.01, though the
    // nearest double lies below 1.005.
    roundDigits(whole, fraction, decimals);
    const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + fraction + u'0';
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Keeps "-0" from becoming a negative zero.
    return negative && v != 0 ? -v : v;
}

// Says nothing about a text that is no number; numberTextProblem() reports that. Zeros at the
// front and at the end of the fraction do not count: "0,00120" has 2 significant digits.
QString numberInputProblem(QStringView text, int decimals, double maxAbs)
{
    bool negative = false;
    QString whole, fraction;
    if (!splitNumber(text, negative, whole, fraction))
        return {};
    if (decimals >= 0 && fraction.size() > decimals)
        fraction.truncate(decimals);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString digits = whole + fraction;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > kMaxSignificantDigits)
        return QStringLiteral("Girilen sayı çok uzun: en fazla %1 anlamlı basamak girilebilir.").arg(kMaxSignificantDigits);
    // A limit of zero or less means no limit. The value is checked after rounding, as
    // parseNumberText() would return it.
    if (maxAbs > 0)
        if (const std::optional<double> v = parseNumberText(text, decimals))
            return numberValueProblem(*v, maxAbs);
    return {};
}

// Empty input is accepted. Length and size come before validity, so the more exact message is
// shown.
QString numberTextProblem(QStringView text, int decimals, double maxAbs)
{
    if (text.trimmed().isEmpty())
        return {};
    if (QString problem = numberInputProblem(text, decimals, maxAbs); !problem.isEmpty())
        return problem;
    if (parseNumberText(text, decimals))
        return {};
    return QStringLiteral("Geçersiz sayı: \"%1\". Lütfen düzeltin (1.250,50).").arg(text.trimmed().toString());
}

QString numberValueProblem(double value, double maxAbs)
{
    // Infinity and NaN are reported as too large.
    if (std::isfinite(value) && std::fabs(value) <= maxAbs)
        return {};
    return QStringLiteral("Girilen sayı çok büyük: en fazla %1 girilebilir.").arg(groupedText(maxAbs));
}

// Rounds the decimal text instead of the binary value. For 1.005 at 2 decimals, keep is 3, the
// digits kept are 100 and the next is 5, which gives 101 and so 1.01.
double roundDecimals(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0 || decimals < 0)
        return value;
    // d.dddddddddddddde+XX: 15 significant digits
    const QString e = QString::number(std::fabs(value), 'e', kMaxSignificantDigits - 1);
    const qsizetype at = e.indexOf(u'e');
    const int exponent = e.mid(at + 1).toInt();
    const QString digits = e.left(1) + e.mid(2, at - 2);
    const qsizetype keep = exponent + 1 + decimals; // digits left before the cut
    if (keep >= digits.size())
        return value;
    // The first digit lies beyond the rounding place: 0.0004 at 2 decimals gives 0. With keep at 0
    // it can still round up, as 0.005 does to 0.01.
    if (keep < 0)
        return 0.0;
    // At most 14 digits are kept here, which fit a qint64.
    qint64 n = keep > 0 ? digits.left(keep).toLongLong() : 0;
    if (digits.at(keep) >= u'5')
        ++n;
    const double r = double(n) / std::pow(10.0, decimals);
    return value < 0 && r != 0 ? -r : r;
}

QDate parseDateText(QStringView text)
{
    text = text.trimmed();
    int day = 0, month = 0, year = 0;
    // Without dots the length decides: "31122026" and "311226" both give 31.12.2026, as two-digit
    // years count from 2000.
    if (allDigits(text) && (text.size() == 8 || text.size() == 6)) {
        day = text.left(2).toInt();
        month = text.mid(2, 2).toInt();
        year = text.size() == 8 ? text.mid(4).toInt() : 2000 + text.mid(4).toInt();
    } else {
        // The year in full: "01.01.20" is a date still being typed, not the year 20.
        const QList<QStringView> parts = text.split(u'.');
        if (parts.size() != 3 || parts[0].isEmpty() || parts[0].size() > 2 || parts[1].isEmpty()
            || parts[1].size() > 2 || parts[2].size() != 4 || !allDigits(parts[0]) || !allDigits(parts[1])
            || !allDigits(parts[2]))
            return {};
        day = parts[0].toInt();
        month = parts[1].toInt();
        year = parts[2].toInt();
    }
    return QDate(year, month, day); // invalid for a day the month lacks
}

// Empty text is a problem here, unlike in numberTextProblem().
QString dateInputProblem(QStringView text)
{
    if (parseDateText(text).isValid())
        return {};
    return QStringLiteral("Geçersiz tarih: \"%1\". Lütfen gün.ay.yıl olarak düzeltin (31.12.2026).")
        .arg(text.trimmed().toString());
}

} // namespace util
