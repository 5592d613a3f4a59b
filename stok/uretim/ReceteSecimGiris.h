#pragma once
// The entry point of the recipe picker ("Reçete Seçin"), kept as a replaceable call so that
// production planning and the production run open it without knowing the window, and tests answer
// it without showing it. The recipe screens set it when they register; until then it says that
// the screen is not available yet and reports no choice.
//
// Invariant: the entry is always callable; a test that replaces it puts the previous one back.
#include <QString>
#include <QVariantMap>

#include <functional>

// What a caller reads after the picker closed (the current row of its recipe list).
struct TReceteSecim {
    bool cbSecimOK = false; // the user applied a choice while the list had rows
    int receteId = 0; // RECETEID of the recipe's header row
    QString receteAdi;
    QVariantMap satir; // that row by upper-case name: RECETEID, RECETEADI, STOKID, STOKADI, STOKBIRIM,
                       // STOKBIRIMKODU, MIKTAR
};

struct TReceteSecimGirisi {
    TReceteSecimGirisi(); // the not-ready default
    std::function<TReceteSecim()> fnk_ReceteSEC;
};

// The one entry of the run.
TReceteSecimGirisi& ReceteSecimGirisi();
