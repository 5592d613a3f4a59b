#pragma once
// Production planning ("Üretim Planlama"): a main-window tab where the user picks a recipe, types a
// planned quantity and sees, per recipe row, what the plan uses, what is in stock and what is
// missing, with the explanation; the plan prints. The rules are in UretimPlanlamaKurallari.h.
//
// Invariants: the constructor builds widgets only; nothing is read before a recipe is chosen.
// The print is enabled once a plan was listed. Nothing is written.
#include "stok/uretim/UretimPlanlamaKurallari.h"

#include <QWidget>

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TFrmUretimPlanlama;
}

class TFrmUretimPlanlama : public QWidget {
    Q_OBJECT
public:
    explicit TFrmUretimPlanlama(QWidget* parent = nullptr);
    ~TFrmUretimPlanlama() override;

    TUretimPlanlama plan;

    // Handlers, public so that tests run them at once.
    void btnReceteSecClick(); // the recipe picker, then the recipe's header
    void btnSorgulaClick(); // "  ÜRETİM DURUMUNU SORGULA   "
    void btnYazdirClick(); // "uretim/uretim-PlanlamaDokum1.fr3"
    void btnKapatClick();

    std::unique_ptr<Ui::TFrmUretimPlanlama> ui;

private:
    void kolonlariKur();
};

// The single instance, made on first use and kept for the run.
TFrmUretimPlanlama& FrmUretimPlanlama();

// Registers the screen with the screen registry (menu 904).
void fnk_UretimPlanlamaKaydet(TEkranKaydi& k);
