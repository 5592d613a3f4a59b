#pragma once
// The account movement entry's calls that return more than the menu's registry carries (the saved
// row) or that print without the form: the statement and the movement lists use them without
// knowing the window, and tests answer them. Until the entry form registers itself each call says
// that the screen is not built yet.
//
// Invariant: every call is set; a test that replaces one puts it back.
#include "core/SharedTypes.h"

#include <functional>

struct TCariHarGirisleri {
    TCariHarGirisleri(); // every call at its "not built yet" default

    // A new entry for account vCariID (0: chosen in the form). The result holds the saved row;
    // when nothing was saved ch_CariHareketID is 0 and ch_CariID the account passed in.
    std::function<tfCariHarInfo(int vCariID)> fnk_CHHAR_EKLE;
    // Prints the receipt of the live row vHareketID of account vCariID without showing the form.
    std::function<void(int vHareketID, int vCariID)> fnk_CharDekontYazdir;
};

// The one set of the run.
TCariHarGirisleri& CariHarGirisleri();
