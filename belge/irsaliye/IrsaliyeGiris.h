#pragma once
// The despatch windows other screens open: the billing of one note into a new invoice (the
// despatch form's "FATURALANDIR") and the despatch loader of an invoice ("İrsaliye Yükle" on the
// invoice form). The windows put their own entries in place at start-up; callers go through here,
// and tests replace them. Until a window is registered its entry says so.
#include <functional>

struct TIrsaliyeGirisleri {
    TIrsaliyeGirisleri(); // every entry at its "not ready" default

    // "İrsaliye Faturalandır" on despatch note vIrsaliyeID, modal. True when an invoice was made.
    std::function<bool(int vIrsaliyeID)> fnk_IrsFaturaLandir;
    // "İrsaliye Yükle" for invoice vFaturaID, modal. True when notes were linked to it.
    std::function<bool(int vFaturaID)> fnk_showForm;
};

// The one set of the run.
TIrsaliyeGirisleri& IrsaliyeGirisleri();
