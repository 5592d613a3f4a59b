#pragma once
// The personnel windows other screens open: the personnel card and the salary form. The windows
// put their own entries in place at start-up; the lists, the statement and the status screens call
// them through here, and tests replace them. Until a window is registered its entry says so.
#include "core/SharedTypes.h"

#include <QString>

#include <functional>

struct TPersonelGirisleri {
    TPersonelGirisleri(); // every entry at its "not ready" default

    // The personnel card, modal: a new card (0, faitYeniEkle) or card `cariId` (faitDuzelt).
    // Returns the saved or shown card (ck_CariID 0 when nothing was saved).
    std::function<tfCariInfo(int cariId, tfFormAcIT mod)> fnk_PersKartShowForm;

    // The salary form, modal: a new accrual, a new payment (cash box first) of the person for
    // the amount in the currency (empty: the company's); an existing row `hareketId` of the
    // person (faitDuzelt). The last returns the row's id, person and kind after the form closes.
    std::function<tfCariHarInfo(int cariId, double tutar, const QString& paraBirimi)> fnk_MaasEKLE;
    std::function<tfCariHarInfo(int cariId, double tutar, const QString& paraBirimi)> fnk_MaasODEME_EKLE;
    std::function<tfCariHarInfo(int hareketId, int cariId, tfFormAcIT mod)> fnk_MaasShowForm;
};

// The one set of the run.
TPersonelGirisleri& PersonelGirisleri();
