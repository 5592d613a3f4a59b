#pragma once
// The word-processor document of a table: an OpenDocument text (.odt) holding one table, the
// captions as its repeated header row and each cell as the grid shows it, typed (numbers, dates
// and Booleans carry their values beside the shown text).
//
// Package: "mimetype" first and stored, so that a reader knows the file by its first bytes; then
// content.xml, styles.xml (A4, 1 cm margins, Liberation Sans), meta.xml and the manifest. The
// table's content is written to a temporary file, not held in memory.
#include "platform/export/TableSource.h"
#include "platform/export/WriteSupport.h"

namespace xport {

// Writes the table to `path` (replacing it only once complete); false with a Turkish error text.
bool writeOdt(
    TableSource& source, const QString& path, const QString& title, QString* error, const Progress& progress = {});

} // namespace xport
