#pragma once
// Collects the cells of one sheet as the readers meet them and turns them into a Sheet (see
// Workbook.h for the table rules). Every cell and every position is checked against the limits as
// it arrives, so a sheet too large for them is refused before its table is built. The rows are
// kept sparse until then: one far cell per row (column XFD) costs one cell, not a row as wide as
// the sheet, and the table it would make (rows x widest row) is counted against the cell limit
// as soon as it grows past it.
#include "platform/sheet/Workbook.h"

#include <functional>

namespace sheet {

class SheetTable {
public:
    // `tooLarge` builds the error thrown when a limit is passed.
    SheetTable(const Limits& limits, std::function<SheetError()> tooLarge);
    // Row and column are 0-based; an empty text is stored as an empty cell.
    void set(qint64 row, qint64 column, QVariant value);
    Sheet take();

private:
    Limits m_limits;
    std::function<SheetError()> m_tooLarge;
    struct Cell {
        qint64 column;
        QVariant value;
    };
    std::vector<std::vector<Cell>> m_rows; // by row; each row's cells by column
    qint64 m_cells = 0;
    qint64 m_width = 0;
    qint64 m_firstRow = -1; // the rows holding a value, -1 while none does
    qint64 m_lastRow = -1;
};

} // namespace sheet
