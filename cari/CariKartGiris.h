#pragma once
// The entry points of the account card window, kept as replaceable calls so that the picker, the
// list, the profile and the document forms open the card without knowing the window, and tests
// answer them without showing it. Each defaults to the card window's own entry point.
//
// Invariant: every entry is callable; a test that replaces one keeps the whole set and puts it
// back.
#include "core/SharedTypes.h"

#include <functional>

struct TCariKartGirisleri {
    TCariKartGirisleri(); // every entry at the card window's own

    // faitDuzelt edits the card, faitYeniEkle (id 0) starts a new "YENİ HESAP"; the result holds
    // the id of the card on screen when the window closed (0 for a card never saved).
    std::function<tfCariInfo(int cariId, tfFormAcIT mod)> fnk_ShowForm;
    // A new card prefilled from the record (the invoice and order headers).
    std::function<tfCariInfo(const tfCariInfo& cariInfo)> fnk_CARIEKLE;
    // Edits the card ck_CariID; a missing card says so and opens nothing.
    std::function<tfCariInfo(const tfCariInfo& cariInfo)> fnk_CARIDUZELT;
};

// The one set of the run.
TCariKartGirisleri& CariKartGirisleri();
