#pragma once
// A table handed to the file writers (spreadsheet, CSV, HTML, document): its columns, then its rows
// one at a time, so that a writer never holds the whole table in memory.
#include <QList>
#include <QString>
#include <QVariant>

namespace xport {

enum class ColumnKind { Text, Number, Date, DateTime, Boolean };

struct Column {
    QString caption;
    ColumnKind kind = ColumnKind::Text;
    QString displayFormat; // the screen's format of a number or date column; empty: the default
    int width = 0;         // the column's width on screen in pixels; 0 when unknown
};

class TableSource {
public:
    virtual ~TableSource() = default;
    virtual QList<Column> columns() const = 0;
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false past the last.
    virtual bool next() = 0;
    // The current row's value of a column: null when empty. Codes and barcodes arrive as text.
    virtual QVariant value(int column) const = 0;
    // The current row's value as text, as the CSV file writes a text or Boolean column; empty when
    // it cannot be converted.
    virtual QString text(int column) const = 0;
    // The number of rows when known (for progress), of every table together; else -1.
    virtual qint64 rowCount() const { return -1; }
    // A source may hold several tables one after another (a report's sections). After the rows of
    // one, moves to the next, whose columns() and rows follow; false when there is none.
    virtual bool nextTable() { return false; }
};

} // namespace xport
