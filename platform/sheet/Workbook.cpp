// Choosing the reader by the file's extension.
#include "platform/sheet/Workbook.h"

#include "platform/sheet/SheetErrors.h"
#include "platform/sheet/XlsWorkbook.h"
#include "platform/sheet/XlsxWorkbook.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace sheet {

std::unique_ptr<Workbook> Workbook::open(const QString& path)
{
    return open(path, Limits());
}

std::unique_ptr<Workbook> Workbook::open(const QString& path, const Limits& limits)
{
    // Only the part after the last dot counts, so "a.xls.xlsx" goes to the .xlsx reader, and a
    // name without a dot has no suffix and ends at the throw.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(u"xlsx"_s, Qt::CaseInsensitive) == 0)
        return openXlsx(path, limits);
    if (suffix.compare(u"xls"_s, Qt::CaseInsensitive) == 0)
        return openXls(path, limits);
    // The file itself has not been touched yet, so a missing "a.csv" is reported as an unsupported
    // kind.
    throw err::unsupportedKind(path);
}

} // namespace sheet
