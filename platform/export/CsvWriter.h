#pragma once
// The CSV file of a table, as the program's users open it in a spreadsheet program set to Turkish:
// Windows-1254 bytes, ";" between values, CR LF after every line.
//
// Layout: the header line is the captions joined by ";"; every data line is each value followed
// by ";", so a data line has one separator more than the header. Inside a caption or a value a
// ";" and a line break (CR LF, CR or LF alike) each become one blank, so no value breaks a line
// or a column; a value that would be a formula in the spreadsheet is kept as text (see csvField).
// The last line ends with CR LF too, like every other: a file of lines, each closed.
// Numbers and dates are written as the screen shows them, through the column's display format
// ("1.250,50"); other values come as the source's text(), empty when they cannot be converted. A
// source of several tables writes each with its header line, an empty line between them.
#include "platform/export/TableSource.h"
#include "platform/export/WriteSupport.h"

namespace xport {

// Writes the table to `path` (replacing it only once complete); false with a Turkish error text.
bool writeCsv(TableSource& source, const QString& path, QString* error, const Progress& progress = {});

// A caption or value as one CSV field: ";" and line breaks become blanks, and a text that a
// spreadsheet would run as a formula (starting with "=", "+", "-", "@" or a tab) gets a leading "'"
// so that it stays text. A number as the grid shows it ("-1.234,56", "+5") is left as it is.
QString csvField(const QString& text);

} // namespace xport
