#pragma once
// One user action that writes several rows runs as one transaction of the shared connection
// (a savepoint inside a caller's transaction): all of it is kept, or none of it.
#include <QString>

#include <functional>

namespace db {
class RowSet;
}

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
