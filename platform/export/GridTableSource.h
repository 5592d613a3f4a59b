#pragma once
// A grid's rows as a table for the file writers: the grid's visible columns open to customisation,
// bound to fields or computed by the grid's model (a running balance, a kind's text), in the order
// the grid shows them, with their captions, widths and display formats; the rows the grid's
// dataset holds under the grid's filter and sorting. A computed column with a display format is a
// number column, any other a text column.
//
// The columns are taken when the source is made. Rows are read by position, so writing a file
// never moves the dataset's cursor (nor the grid's current row).
#include "platform/export/TableSource.h"

#include <vector>

namespace db {
class DatasetModel;
class RowSet;
} // namespace db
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
    const db::DatasetModel* m_model = nullptr;
    QList<Column> m_columns;
    QStringList m_fieldNames;
    std::vector<int> m_fields; // field index per column; -1 for a computed one
    std::vector<int> m_modelColumns; // the model's column of a computed one
    int m_row = -1;
};

// A value as the CSV file writes it (see GridTableSource::text).
QString valueText(const QVariant& value);

} // namespace xport
