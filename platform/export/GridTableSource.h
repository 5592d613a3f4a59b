#pragma once
// A grid's rows as a table for the file writers: the grid's visible columns that are bound to
// fields and open to customisation, in the order the grid shows them, with their captions, widths
// and display formats; the rows the grid's dataset holds under the grid's filter and sorting.
//
// The columns are taken when the source is made. Rows are read by position, so writing a file
// never moves the dataset's cursor (nor the grid's current row).
#include "platform/export/TableSource.h"

#include <vector>

namespace db {
class RowSet;
}
namespace ui {
class DataGrid;
}

namespace xport {

class GridTableSource : public TableSource {
public:
    explicit GridTableSource(const ui::DataGrid& grid);

    QList<Column> columns() const override { return m_columns; }
    bool first() override;
    bool next() override;
    QVariant value(int column) const override;
    // Numbers in the general form with a decimal comma, dates "dd.MM.yyyy" (with " HH:mm:ss" when
    // the value has a time of day), Booleans "True" / "False", null empty.
    QString text(int column) const override;
    qint64 rowCount() const override;

    // The field names of the columns, in their order.
    const QStringList& fields() const { return m_fieldNames; }

private:
    const db::RowSet* m_rows = nullptr;
    QList<Column> m_columns;
    QStringList m_fieldNames;
    std::vector<int> m_fields; // field index per column
    int m_row = -1;
};

// A value as the CSV file writes it (see GridTableSource::text).
QString valueText(const QVariant& value);

} // namespace xport
