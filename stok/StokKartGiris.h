#pragma once
// The entry points of the stock card dialog and of the stock and service picker, kept as
// replaceable calls so that the lists, the document forms and the recipe and transfer screens open
// them without knowing the windows, and tests answer them without showing them. Each defaults to
// the window's own entry point.
//
// Invariant: every entry is callable; a test that replaces one keeps the whole set and puts it
// back.
#include "core/SharedTypes.h"

#include <QList>
#include <QVariantMap>

#include <functional>

// What a caller reads after the picker closed.
struct TStokSecim {
    bool cbSecimOK = false; // the user applied a choice while the list had rows
    QVariantMap satir; // the list's current row (adoStokSec's fields by upper-case name), single choice
    QList<tfStokInfo> secilenler; // memDBSTok: the ticked rows in list order, multiple choice
};

struct TStokKartGirisleri {
    TStokKartGirisleri(); // every entry at the window's own

    // faitYeniEkle (id 0) starts a new "YENİ STOK", faitDuzelt edits the card; st_StokID of the
    // result is the card shown when the dialog closed (0 when a new card was never saved).
    std::function<tfStokInfo(int stokId, tfFormAcIT mod)> fnk_ShowForm;
    // The service-card variant for a new service card (STOKTURKODU 1); the new card's id, 0 when
    // none was saved.
    std::function<int()> fnk_HizmetKartiEkle;
    // The picker on stock cards (fnk_StokSEC) and on service cards (fnk_HizmetSEC); vSecimAcik
    // shows the check column of a multiple choice.
    std::function<TStokSecim(bool vSecimAcik)> fnk_StokSEC;
    std::function<TStokSecim(bool vSecimAcik)> fnk_HizmetSEC;
};

// The one set of the run.
TStokKartGirisleri& StokKartGirisleri();
