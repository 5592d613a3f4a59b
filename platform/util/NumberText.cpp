#include "platform/util/NumberText.h"

#include <QList>
#include <QString>

namespace util {

namespace {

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
    if (decimals < 0 || fraction.size() <= decimals)
        return;
    const bool up = fraction.at(decimals) >= u'5';
    fraction.truncate(decimals);
    if (!up)
        return;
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

} // namespace

std::optional<double> parseNumberText(QStringView text, int decimals)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.mid(1);
    if (text.count(u',') > 1)
        return std::nullopt;

    QString whole, fraction;
    if (const qsizetype comma = text.indexOf(u','); comma >= 0) {
        const QStringView before = text.left(comma), after = text.mid(comma + 1);
        if (!before.isEmpty() && !groupedWhole(before))
            return std::nullopt;
        if (!allDigits(after))
            return std::nullopt;
        whole = before.toString().remove(u'.');
        fraction = after.toString();
    } else if (groupedWhole(text)) {
        whole = text.toString().remove(u'.');
    } else if (text.count(u'.') == 1) {
        const qsizetype dot = text.indexOf(u'.');
        if (!allDigits(text.left(dot)) || !allDigits(text.mid(dot + 1)))
            return std::nullopt;
        whole = text.left(dot).toString();
        fraction = text.mid(dot + 1).toString();
    } else {
        return std::nullopt;
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;

    roundDigits(whole, fraction, decimals);
    const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + fraction + u'0';
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative && v != 0 ? -v : v;
}

} // namespace util
