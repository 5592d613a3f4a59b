#pragma once
// The invoice copy window as a replaceable call, so that the invoice list copies an invoice
// without knowing that window, and tests answer it. Until the copy window sets the entry, the
// default says that it is not available yet.
//
// Invariant: the entry is always callable; a test that replaces it keeps the old one and puts it
// back.
#include <functional>

struct TFaturaKopyalaGirisleri {
    TFaturaKopyalaGirisleri(); // the entry at its default

    // Opens the copy window on the invoice (fnkFaturaKopyala).
    std::function<void(int vFaturaID)> fnkFaturaKopyala;
};

// The one set of the run.
TFaturaKopyalaGirisleri& FaturaKopyalaGirisleri();
