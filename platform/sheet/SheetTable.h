#pragma once
// Collects the cells of one sheet as the readers meet them and turns them into a Sheet (see
// Workbook.h for the table rules). Every cell and every position is checked against the limits as
// it arrives, so a sheet too large for them is refused before its table is built.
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
    std::vector<QVariantList> m_rows;
    qint64 m_cells = 0;
    qsizetype m_width = 0;
};

} // namespace sheet
