/*
 * Presents a grid as a TableSource by joining two readers: the dataset supplies values of real
 * fields, the grid's model those of computed columns. The constructor fixes the columns in
 * parallel lists, and value() uses them to choose the reader for the current row. first() must
 * come before value(), as the row starts at -1. The grid's dataset and model are held by pointer
 * and must outlive the source.
 */
#include "platform/export/GridTableSource.h"

#include "platform/db/DatasetModel.h"
#include "platform/db/RowSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace xport {

namespace {

ColumnKind kindOf(db::FieldType type, const QString& format)
{
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
    case db::FieldType::Float:
        return ColumnKind::Number;
    case db::FieldType::DateTime:
        return format.contains(u'h', Qt::CaseInsensitive) ? ColumnKind::DateTime : ColumnKind::Date;
    case db::FieldType::Boolean:
        return ColumnKind::Boolean;
    default:
        return ColumnKind::Text;
    }
}

} // namespace

GridTableSource::GridTableSource(const ui::DataGrid& grid)
    : m_rows(grid.dataSet())
    , m_model(grid.model())
{
    // Leaves the source without columns, so value() returns before it could touch a null model.
    if (!m_rows || !m_model)
        return;
    for (const QString& name : grid.columnFields()) {
        if (!grid.columnVisible(name) || !grid.columnCustomizable(name))
            continue;
        const int index = m_rows->fieldIndex(name);
        const int column = index >= 0 ? m_model->columnOfField(name) : m_model->columnOfComputed(name);
        if (column < 0)
            continue;
        const QString format = m_model->displayFormatOfColumn(column);
        const ColumnKind kind = index >= 0 ? kindOf(m_rows->field(index)->dataType(), format)
            : format.isEmpty()             ? ColumnKind::Text
                                           : ColumnKind::Number;
        // The four lists grow together, so one position means the same column in each; a skipped
        // column enters none.
        m_columns << Column { grid.columnCaption(name), kind, format, grid.columnWidth(name) };
        m_fieldNames << name;
        m_fields.push_back(index);
        m_modelColumns.push_back(column);
    }
}

bool GridTableSource::first()
{
    m_row = 0;
    return m_rows && m_row < m_rows->recordCount();
}

bool GridTableSource::next()
{
    return m_rows && ++m_row < m_rows->recordCount();
}

QVariant GridTableSource::value(int column) const
{
    if (!m_rows || column < 0 || column >= int(m_fields.size()))
        return {};
    if (const int field = m_fields[size_t(column)]; field >= 0)
        return m_rows->valueAt(m_row, field);
    // Only computed columns get here; the edit role asks for the value rather than its display
    // text.
    return m_model->data(m_model->index(m_row, m_modelColumns[size_t(column)]), Qt::EditRole);
}

QString GridTableSource::text(int column) const
{
    return valueText(value(column));
}

qint64 GridTableSource::rowCount() const
{
    return m_rows ? m_rows->recordCount() : 0;
}

QString valueText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const int t = value.typeId();
    if (t == QMetaType::Double || t == QMetaType::Float)
        return ui::editText(value.toDouble());
    if (t == QMetaType::Bool)
        return value.toBool() ? u"True"_s : u"False"_s;
    if (t == QMetaType::QDateTime || t == QMetaType::QDate) {
        const QDateTime d = value.toDateTime();
        // Midnight counts as no time of day: 5 March 2024 at 00:00 gives "05.03.2024", at 14:30
        // "05.03.2024 14:30:00".
        return d.toString(d.time() == QTime(0, 0) ? u"dd.MM.yyyy"_s : u"dd.MM.yyyy HH:mm:ss"_s);
    }
    return value.toString();
}

} // namespace xport
