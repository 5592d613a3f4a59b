#pragma once
// The Turkish messages of the readers, one per kind of failure; each names the file by its
// name (the folder is the user's own choice and only lengthens the line).
#include "platform/sheet/Workbook.h"

namespace sheet::err {

SheetError unsupportedKind(const QString& path);
SheetError missingFile(const QString& path);
SheetError corrupt(const QString& path);
SheetError encrypted(const QString& path);
SheetError partTooLarge(const QString& path, const QString& part, qint64 maxBytes);
SheetError sheetTooLarge(const QString& path, const QString& sheet, const Limits& limits);
// The sheets of a workbook declare more cells together than one read may hold.
SheetError workbookTooLarge(const QString& path, qint64 declaredCells, const Limits& limits);
SheetError unknownSheet(const QString& path, const QString& sheet);

} // namespace sheet::err
