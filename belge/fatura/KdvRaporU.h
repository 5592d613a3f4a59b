#pragma once
// The monthly VAT report: a main-window tab with one row per month, year and currency (and rate
// on request) of the output and input VAT of the journal, what is payable or carried forward,
// and two printed layouts.
//
// Invariants: the constructor builds widgets only; every show builds the report with the current
// way of reporting and rate split; ticking the rate split alone does not rebuild. The grid's
// layout is neither loaded nor saved.
#include "belge/fatura/KdvRaporKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

namespace Ui {
class TfrmRaporKDV;
}

class TfrmRaporKDV : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmRaporKDV(QWidget* parent = nullptr);
    ~TfrmRaporKDV() override;

    db::Dataset AdoKDVRapor; // the report ("fKDVRaporDS1")

    TKdvRaporSecenek secenekler() const;
    // "KDV Raporu Oluştur": builds and opens the report.
    void fnk_RaporOlustur();
    void fnk_Yazdir(int sira); // an entry of fnk_KdvRaporSablonlari()

private:
    // Builds the report on each explicit show.
    void FormShow() override;
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmRaporKDV> ui;
};

// The single instance, made on first use and kept for the run.
TfrmRaporKDV& frmRaporKDV();

struct TEkranKaydi;
// Registers the report with the screen registry (menu 407).
void fnk_RaporKDVKaydet(TEkranKaydi& k);
