// The table of a sheet from its cells; see the header.
#include "platform/sheet/SheetTable.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace sheet {

namespace {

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
    // The table runs from the first to the last row with a value and is as wide as the widest row.
    const qint64 first = m_firstRow < 0 ? row : std::min(m_firstRow, row);
    const qint64 last = std::max(m_lastRow, row);
    const qint64 width = std::max(m_width, column + 1);
    if ((last - first + 1) * width > m_limits.maxCells)
        throw m_tooLarge();
    m_firstRow = first;
    m_lastRow = last;
    m_width = width;
    if (qint64(m_rows.size()) <= row)
        m_rows.resize(size_t(row + 1));
    std::vector<Cell>& cells = m_rows[size_t(row)];
    if (cells.empty() || cells.back().column < column) {
        cells.push_back({ column, std::move(value) });
        return;
    }
    const auto at = std::lower_bound(
        cells.begin(), cells.end(), column, [](const Cell& c, qint64 col) { return c.column < col; });
    if (at != cells.end() && at->column == column)
        at->value = std::move(value);
    else
        cells.insert(at, { column, std::move(value) });
}

Sheet SheetTable::take()
{
    Sheet sheet;
    // The table starts at the first row with a value, as the old drivers' used range did.
    if (m_firstRow < 0)
        return sheet;
    const auto dense = [this](qint64 row) {
        QVariantList r(m_width);
        for (Cell& c : m_rows[size_t(row)])
            r[c.column] = std::move(c.value);
        return r;
    };
    sheet.columns = headings(dense(m_firstRow), m_width);
    sheet.rows.reserve(size_t(m_lastRow - m_firstRow));
    for (qint64 row = m_firstRow + 1; row <= m_lastRow; ++row)
        sheet.rows.push_back(dense(row));
    m_rows.clear();
    m_firstRow = m_lastRow = -1;
    m_width = 0;
    m_cells = 0;
    return sheet;
}

} // namespace sheet
