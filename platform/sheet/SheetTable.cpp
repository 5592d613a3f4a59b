// The table of a sheet from its cells; see the header.
#include "platform/sheet/SheetTable.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace sheet {

namespace {

bool isEmpty(const QVariant& v)
{
    return v.isNull();
}

bool rowIsEmpty(const QVariantList& row)
{
    return std::all_of(row.begin(), row.end(), isEmpty);
}

QString headingText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

QStringList headings(const QVariantList& row, qsizetype width)
{
    QStringList names;
    for (qsizetype c = 0; c < width; ++c) {
        const QString text = c < row.size() ? headingText(row[c]) : QString();
        names << (text.isEmpty() ? u"F%1"_s.arg(c + 1) : text);
    }
    // Every given name stays taken, so a repeat never takes a name that a later column has.
    QSet<QString> taken, seen;
    for (const QString& n : names)
        taken.insert(n.toLower());
    for (QString& n : names) {
        if (!seen.contains(n.toLower())) {
            seen.insert(n.toLower());
            continue;
        }
        int i = 1;
        while (taken.contains(u"%1%2"_s.arg(n).arg(i).toLower()))
            ++i;
        n = u"%1%2"_s.arg(n).arg(i);
        taken.insert(n.toLower());
    }
    return names;
}

} // namespace

SheetTable::SheetTable(const Limits& limits, std::function<SheetError()> tooLarge)
    : m_limits(limits)
    , m_tooLarge(std::move(tooLarge))
{
}

void SheetTable::set(qint64 row, qint64 column, QVariant value)
{
    if (row < 0 || column < 0 || row >= m_limits.maxRows || column >= m_limits.maxColumns)
        throw m_tooLarge();
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        value = QVariant();
    if (value.isNull())
        return;
    if (++m_cells > m_limits.maxCells)
        throw m_tooLarge();
    if (qint64(m_rows.size()) <= row)
        m_rows.resize(size_t(row + 1));
    QVariantList& r = m_rows[size_t(row)];
    if (r.size() <= column)
        r.resize(column + 1);
    r[column] = std::move(value);
    m_width = std::max(m_width, r.size());
}

Sheet SheetTable::take()
{
    Sheet sheet;
    // The table starts at the first row with a value, as the old drivers' used range did.
    const auto first = std::find_if_not(m_rows.begin(), m_rows.end(), rowIsEmpty);
    if (first == m_rows.end())
        return sheet;
    while (rowIsEmpty(m_rows.back()))
        m_rows.pop_back();
    if (qint64(m_rows.end() - first) * m_width > m_limits.maxCells)
        throw m_tooLarge();
    sheet.columns = headings(*first, m_width);
    for (auto it = first + 1; it != m_rows.end(); ++it) {
        it->resize(m_width);
        sheet.rows.push_back(std::move(*it));
    }
    m_rows.clear();
    return sheet;
}

} // namespace sheet
