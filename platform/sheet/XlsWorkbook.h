#pragma once
// The .xls reader (the binary format of the older versions, through FreeXL).
#include "platform/sheet/Workbook.h"

namespace sheet {

std::unique_ptr<Workbook> openXls(const QString& path, const Limits& limits);

} // namespace sheet
