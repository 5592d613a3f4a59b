#pragma once
// The serial-number entry of a document line, kept as a replaceable call that the service side
// sets when it is built; until then it says that the screen is not available yet.
#include <functional>

namespace db {
class RowSet;
}

struct TSeriNoGirisleri {
    TSeriNoGirisleri(); // the entry at its default
    // The line dataset positioned on one line (its STOKID, CARIHAREKETID, FATURAID).
    std::function<void(db::RowSet& kalem)> fnk_KalemSeriNoEkle;
};

// The one set of the run.
TSeriNoGirisleri& SeriNoGirisleri();
