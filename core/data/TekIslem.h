#pragma once
// One user action that writes several rows runs as one transaction of the shared connection
// (a savepoint inside a caller's transaction): all of it is kept, or none of it.
#include <QString>

#include <functional>

#include <vector>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// Runs `is` in a transaction and commits when it returns true. When it returns false, throws, or
// the commit fails, everything it wrote is rolled back, an exception is reported, and
// `hataMesaji` (when not empty) tells the user that nothing was changed. True when committed; a
// commit sends the change notice (core/DegisiklikBildirimi.h) to the open lists.
bool fnk_TekIslemde(const std::function<bool()>& is, const QString& hataMesaji = {});

// Posts a row being edited or inserted in one transaction with what its before-post handler
// writes (the document number it takes from the counter): 1 saved, 0 nothing to post, -1 refused
// or failed. A row left to be corrected gets back the EVRAKNO it had, so that it keeps no number
// that was rolled back.
int fnk_SatiriTekIslemdeKaydet(db::RowSet& satir);
// The same for a post that writes more than the row: `is` posts it and does the rest, in one
// transaction. True when committed; on failure the row keeps the EVRAKNO it had.
bool fnk_SatirTekIslemde(db::RowSet& satir, const std::function<bool()>& is);

// Posts the journal rows being edited or inserted in several lists (their key CARIHAREKETID) in
// one transaction: all are kept or none. When one is refused or a write fails, every list is back
// with its row as typed (a row whose post was rolled back is reloaded and typed in again) and
// `hataMesaji` (when not empty) says that nothing was saved. True when committed.
bool fnk_SatirlariTekIslemdeKaydet(const std::vector<db::Dataset*>& listeler, const QString& hataMesaji = {});
// The same for one list whose post takes steps around it in the same transaction: `oncesi` runs
// before the post (numbers and texts the row takes from other rows), `sonrasi` after it (the
// recompute of its stored columns); either returning false abandons the save. On failure the row
// is back as typed, as above. True when committed.
bool fnk_SatiriAdimlarlaKaydet(db::Dataset& liste, const std::function<bool()>& oncesi,
    const std::function<bool()>& sonrasi, const QString& hataMesaji = {});
// The same for several lists, posted in their order (a row that names the one before it takes
// that row's id in its own beforePost).
bool fnk_SatirlariAdimlarlaKaydet(const std::vector<db::Dataset*>& listeler, const std::function<bool()>& oncesi,
    const std::function<bool()>& sonrasi, const QString& hataMesaji = {});
