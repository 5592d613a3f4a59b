#pragma once
// The HTML page of a table: a UTF-8 HTML5 page with one table, the captions as its header row and
// each cell as the grid shows it (numbers and dates in the column's display format, numbers
// right-aligned). Every caption, value and the title are escaped, so no value becomes markup.
#include "platform/export/TableSource.h"
#include "platform/export/WriteSupport.h"

namespace xport {

// Writes the table to `path` (replacing it only once complete); false with a Turkish error text.
bool writeHtml(
    TableSource& source, const QString& path, const QString& title, QString* error, const Progress& progress = {});

} // namespace xport
