#pragma once
// The monthly accrual run "Personel Aylık Maaş Tahakkuku" (menu 804): the salary list of a month
// and year and " MAAŞ OTOMATİK TAHAKKUK ET ", which accrues the rest of the month's salary of
// every person the search matches (personel/MaasDurumKurallari.h fnk_MaasTahakkukEt).
//
// Invariant: the grid and the run button are disabled while the run writes.
#include "personel/PersMaasListeU.h"

#include <functional>

class TfrmPersMaasTahakkuk : public TPersMaasListe {
    Q_OBJECT
public:
    explicit TfrmPersMaasTahakkuk(QWidget* parent = nullptr);

    // " MAAŞ OTOMATİK TAHAKKUK ET ": asks, runs, then searches again. The rows written, 0 when
    // the user said "Hayır", -1 when the run failed.
    int btnTahakkukClick();
    // Called while the run writes (tests look at the controls then).
    std::function<void()> calisirken;
    bool calistirilabilir() const; // the grid and the run button are enabled
};

TfrmPersMaasTahakkuk& frmPersMaasTahakkuk();
