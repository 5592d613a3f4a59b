/*
 * Builds a filter expression from the conditions chosen per column. A value becomes a literal in
 * filterLiteral, conditionText joins one column's alternatives with OR, and columnFilterText joins
 * the columns and the base text with AND. The functions keep no state, and an empty result means
 * no restriction.
 */
#include "platform/ui/GridColumnFilter.h"

#include <QDateTime>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace ui {

QString filterLiteral(const QVariant& value)
{
    if (value.isNull())
        return u"NULL"_s;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    // Seventeen digits read back to the same double, so 0.1 is written as 0.10000000000000001.
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        const QTime t = d.time();
        QString s = d.date().toString(u"yyyy-MM-dd"_s);
        // The time is written only as finely as needed: midnight gives #2024-03-05#, half past two
        // gives #2024-03-05 14:30:00#.
        if (t.msec() != 0)
            s += t.toString(u" HH:mm:ss.zzz"_s);
        else if (t != QTime(0, 0))
            s += t.toString(u" HH:mm:ss"_s);
        return u'#' + s + u'#';
    }
    default:
        return u'\'' + value.toString().replace(u"'"_s, u"''"_s) + u'\'';
    }
}

QString conditionText(const ColumnCondition& c)
{
    const QString field = u'[' + c.field + u']';
    QStringList parts;
    // In SQL a comparison with NULL holds for no row, hence IS NULL.
    for (const QVariant& v : c.values)
        parts << (v.isNull() ? field + u" IS NULL"_s : field + u" = "_s + filterLiteral(v));
    if (c.empty)
        parts << field + u" IS NULL"_s;
    if (!c.contains.isEmpty())
        parts << field + u" LIKE "_s + filterLiteral(QVariant(u'%' + c.contains + u'%'));
    // A null among the values and the empty flag both write IS NULL; one is kept.
    parts.removeDuplicates();
    if (parts.isEmpty())
        return {};
    // AND binds tighter than OR, so several alternatives need parentheses before they are joined
    // with other columns.
    return parts.size() == 1 ? parts.first() : u'(' + parts.join(u" OR "_s) + u')';
}

QString columnFilterText(const QString& base, const std::vector<ColumnCondition>& conditions)
{
    QStringList parts;
    for (const ColumnCondition& c : conditions) {
        const QString t = conditionText(c);
        if (!t.isEmpty())
            parts << t;
    }
    const QString b = base.trimmed();
    // Wrapped only when conditions follow, in case the base holds an OR of its own.
    if (!b.isEmpty())
        parts.prepend(parts.isEmpty() ? b : u'(' + b + u')');
    return parts.join(u" AND "_s);
}

} // namespace ui
