#pragma once
// The entry points of the collection and payment form, kept as replaceable calls so that the
// cash lists, the cash book, the account side and the personnel list use the form without
// knowing the window, and tests answer them without showing it. Each defaults to the form's own.
//
// Invariant: every entry is callable; a test that replaces one keeps the whole set and puts it
// back.
#include "core/SharedTypes.h"

#include <functional>

struct TKasaOdemeGirisleri {
    TKasaOdemeGirisleri(); // every entry at the form's own

    // faitYeniEkle: a new row for cash account vKasaBankaID (0: chosen in the form) and card
    // vCariID (0: chosen in the form or none); faitDuzelt: edits the live row vHareketID. The
    // result holds the saved row (ch_CariHareketID, ch_CariID, ch_IslemKodu, ch_OdemeKodu,
    // ch_Tarih); when nothing was saved ch_CariHareketID and ch_CariID are the values passed in.
    std::function<tfCariHarInfo(int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu, tfFormAcIT mod)>
        fnk_KBOdeme;
    // Prints the receipt of the live row vHareketID of card vCariID without showing the form.
    std::function<void(int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu)> fnk_KBDekontYazdir;
    // Marks the row deleted (asks nothing: callers ask) and recomputes the totals of the invoice
    // it paid. False when it failed (the error window said why).
    std::function<bool(int vCariHareketID)> fnk_KBankHarSIL;
};

// The one set of the run.
TKasaOdemeGirisleri& KasaOdemeGirisleri();
