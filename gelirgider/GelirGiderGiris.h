#pragma once
// The entry points of the income and expense card form, the card picker, the entry form and the
// payment form, kept as replaceable calls so that the lists and the accrual view open them without
// knowing the windows, and tests answer them without showing them. Each window sets its own entry
// when the screens are registered; until then an entry says that its window is not built yet and
// returns 0 (or no choice).
//
// Invariant: every entry is callable; a test that replaces one keeps the whole set and puts it
// back.
#include <QVariantMap>

#include <functional>

// What a caller reads after the card picker closed.
struct TGGKartSecim {
    bool cbSecimOK = false; // the user applied a choice while the list had rows
    // The list's current row by upper-case name: STOKID, STOKKODUTXT, STOKADI, BARKOD,
    // DEFAULT_ISLEMKODU, BAGLICARIID, BAGLICARIUNVAN, GG_TUTAR.
    QVariantMap satir;
};

struct TGelirGiderGirisleri {
    TGelirGiderGirisleri(); // every entry at its "not built yet" default

    // The card form: a new card of the side (islemKodu 0 income, 1 expense) or the card stokId;
    // the card's STOKID, 0 when nothing was saved (or no card was loaded).
    std::function<int(int stokId, int islemKodu)> fnkGGKartEKLE;
    std::function<int(int stokId, int islemKodu)> fnkGGKartDUZELT;
    // The card picker on the side's cards (fnkShowForm).
    std::function<TGGKartSecim(int islemKodu)> fnkGGKartSec;
    // The entry form: a new entry (side, payment code 0, account 0, a card to preset or 0) and
    // an existing row; both return 0, the callers re-read their lists.
    std::function<int(int islemKodu, int odemeKodu, int cariId, int stokId)> fnk_GelGidEKLE;
    std::function<int(int cariHareketId)> fnk_GelGidDUZELT;
    // The payment form on the entry to pay, given as the caller's current row (CARIHAREKETID,
    // STOKID, STOKADI, STOKKODUTXT, BARKOD, TUTAR, HSB_GGODENENTUTAR, PARABIRIMID, CARIID, UNVAN by
    // upper-case name; an empty row does nothing), and on an existing payment row; both return 0.
    std::function<int(const QVariantMap& odenecek, int islemKodu, int odemeKodu, int cariId, int stokId)>
        fnk_GelGidOdemeEKLE;
    std::function<int(int cariHareketId)> fnk_GelGidOdemeDUZELT;
};

// The one set of the run.
TGelirGiderGirisleri& GelirGiderGirisleri();
