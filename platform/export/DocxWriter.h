#pragma once
// The Word document of a table: an Office Open XML word-processing document (.docx) holding one
// table, the captions as its header row (repeated on every page, in bold) and each cell as the
// grid shows it, numbers right-aligned. A4 upright, 1 cm margins, Arial 9 pt.
//
// Package: [Content_Types].xml, the package and document relationships, word/document.xml,
// word/styles.xml and docProps/core.xml (the title). The document part is written to a temporary
// file, not held in memory.
#include "platform/export/TableSource.h"
#include "platform/export/WriteSupport.h"

namespace xport {

// Writes the table to `path` (replacing it only once complete); false with a Turkish error text.
bool writeDocx(
    TableSource& source, const QString& path, const QString& title, QString* error, const Progress& progress = {});

} // namespace xport
