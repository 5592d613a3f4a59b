#pragma once
// The spreadsheet (.xlsx) of a table, written by libxlsxwriter in constant-memory mode (rows go
// to the file as they come; memory does not grow with the table).
//
// Sheet: row 1 the captions, bold and red; then one row per record. Text columns (codes and
// barcodes among them) are always strings: a text that looks like a number or starts with "="
// stays as typed. Numbers are numbers with the column's display format; dates are dates shown
// "dd.mm.yyyy" (with "hh:mm" when the value has a time of day); Booleans are Booleans. A value
// that cannot be written as its column's kind is left empty. A source of several tables writes
// them one under the other on the sheet, each with its caption row, an empty row between them.
//
// Column widths: the library has no auto-fit and the rows are gone once written, so each
// column's width is measured while its cells are written (the caption's and every value's shown
// length) and set before the file is closed, which the library writes ahead of the rows.
#include "platform/export/TableSource.h"
#include "platform/export/WriteSupport.h"

namespace xport {

struct XlsxOptions {
    QString sheetName; // the first worksheet's name; empty gives "kordavin"
};

// Writes the table to `path` (replacing it only once complete); false with a Turkish error text.
bool writeXlsx(TableSource& source, const QString& path, const XlsxOptions& options, QString* error,
    const Progress& progress = {});

// The spreadsheet's form of a display pattern of the settings ("###,###,##0.00"): the same
// placeholders; texts quoted with ' are quoted with " instead.
QString excelNumberFormat(const QString& pattern);

} // namespace xport
