#pragma once
// The order windows other screens open: the invoicing of one order (the order form's
// "FATURALANDIR") and the order loader of an invoice ("Sipariş Yükle", which the invoice form
// offers once its despatch and order page is built). The windows put their own entries in place
// at start-up; callers go through here, and tests replace them. Until a window is registered its
// entry says so.
#include <functional>

struct TSiparisGirisleri {
    TSiparisGirisleri(); // every entry at its "not ready" default

    // "Sipariş Faturalandır" on order vSiparisID, modal. True when an invoice was made.
    std::function<bool(int vSiparisID)> fnk_SipFaturaLandir;
    // "Sipariş Yükle" for invoice vFaturaID, modal. True when lines were added to it.
    std::function<bool(int vFaturaID)> fnk_showForm;
};

// The one set of the run.
TSiparisGirisleri& SiparisGirisleri();
