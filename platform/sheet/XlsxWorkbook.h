#pragma once
// The .xlsx reader (Office Open XML spreadsheet package).
#include "platform/sheet/Workbook.h"

namespace sheet {

std::unique_ptr<Workbook> openXlsx(const QString& path, const Limits& limits);

} // namespace sheet
