#pragma once
// What the sheets of an .xls file declare before anything is decoded. FreeXL reserves memory for
// every cell of each sheet's declared range (its DIMENSION record: rows x columns) as soon as it
// opens the file, so a few bytes that declare 65,536 x 256 cells on many sheets cost gigabytes.
// The declarations are read here from the file's compound-document container and its "Workbook"
// stream, with every position checked against the bytes at hand.
#include <QByteArray>

#include <optional>

namespace sheet {

// The cells declared by all the sheets together (the sum of rows x columns of every DIMENSION
// record); nothing when the bytes are no compound document holding a workbook stream, which the
// library then refuses on its own.
std::optional<qint64> xlsDeclaredCells(const QByteArray& file);

} // namespace sheet
