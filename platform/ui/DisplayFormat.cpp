/*
 * Turns field values into text for grids and editors, with one installed formatter shared by the
 * whole process. displayText picks a branch by the value's type and hands numbers to that
 * formatter, while dates without a pattern take their format from dateFormatOf. The two-argument
 * editText builds on the one-argument form and pads its text with zeros up to the decimals the
 * pattern fixes.
 */
#include "platform/ui/DisplayFormat.h"

#include "platform/db/VariantCell.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace ui {

static NumberFormatter s_formatter;

void setNumberFormatter(NumberFormatter f) { s_formatter = std::move(f); }
bool hasNumberFormatter() { return bool(s_formatter); }

QString displayText(const QVariant& value, const QString& pattern)
{
    if (value.isNull())
        return {};
    const int t = value.typeId();
    if (db::variant::isNumberType(t)) {
        if (s_formatter)
            return s_formatter(pattern, value.toDouble());
        return value.toString();
    }
    if (t == QMetaType::QDateTime || t == QMetaType::QDate) {
        const QDateTime d = value.toDateTime();
        if (!pattern.isEmpty())
            return d.toString(pattern);
        return d.toString(dateFormatOf(d));
    }
    return value.toString();
}

QString dateFormatOf(const QDateTime& value)
{
    // Midnight counts as no time of day, so a QDate, which converts to 00:00, shows as a date
    // alone.
    return value.time() == QTime(0, 0) ? u"dd.MM.yyyy"_s : u"dd.MM.yyyy HH:mm"_s;
}

QString editText(double value)
{
    return s_formatter ? s_formatter({}, value) : QString::number(value, 'g', 15);
}

QString editText(double value, const QString& pattern)
{
    QString text = editText(value);
    // Nothing typed over an empty amount is read as a fraction: "0,00" + "750" would be 0,01.
    if (value == 0)
        return text;
    const qsizetype point = pattern.indexOf(u'.');
    if (point < 0 || text.contains(u'E'))
        return text;
    qsizetype fixed = 0;
    while (point + 1 + fixed < pattern.size() && pattern.at(point + 1 + fixed) == u'0')
        ++fixed;
    if (fixed == 0)
        return text;
    // Without grouping the only separator in the text is the decimal one.
    qsizetype sep = text.lastIndexOf(u',');
    if (sep < 0)
        sep = text.lastIndexOf(u'.');
    if (sep < 0) {
        // 750 has no separator yet: the second character of 0.5's own text supplies the
        // formatter's one, giving "750," and then, for two fixed decimals, "750,00".
        text += editText(0.5).at(1);
        sep = text.size() - 1;
    }
    const qsizetype decimals = text.size() - sep - 1;
    if (decimals < fixed)
        text += QString(fixed - decimals, u'0');
    return text;
}

} // namespace ui
