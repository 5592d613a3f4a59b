#pragma once
// The personnel picker as a replaceable call, so that the collection form picks an employee
// without knowing the picker's window, and tests answer it. The picker belongs to the personnel
// side; until that side sets the entry, the default says that the picker is not available yet.
//
// Invariant: the entry is always callable; a test that replaces it keeps the old one and puts it
// back.
#include <QList>
#include <QString>

#include <functional>

// A ticked row of the picker's multiple choice.
struct TPersonelSecimSatiri {
    int CARIID = 0;
    QString UNVAN;
};

// What the picker leaves after it closed.
struct TPersonelSecimi {
    bool secimOK = false; // the user applied a choice
    int cariId = 0; // the picker's current row
    QString unvan;
    bool cokluSecim = false; // several employees were ticked
    QList<TPersonelSecimSatiri> FDMemCari; // the ticked rows in list order (lists that take several)
};

struct TPersonelSecGirisleri {
    TPersonelSecGirisleri(); // the entry at its default

    // Shows the picker modally: vSadeceKasiyerModu ticks its cashier filter, vSecimAcik offers
    // the multiple choice. vTitle is the picker's title.
    std::function<TPersonelSecimi(const QString& vTitle, bool vSadeceKasiyerModu, bool vSecimAcik)> fnk_PersSEC;
};

// The one set of the run.
TPersonelSecGirisleri& PersonelSecGirisleri();
