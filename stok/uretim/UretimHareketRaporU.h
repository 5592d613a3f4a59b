#pragma once
// The production movement report ("Üretim Giriş/Çıkışları"): a main-window tab listing the rows
// of every production run, with the run's number, searched by text on the ticked fields, side,
// record date and currency, at most a chosen number of rows; a row opens its run through the
// movement router, the row's card opens in the card dialog and the grid exports. The window is the
// bulk lists' shared one (stok/StokTopluPencere.h) without the account list, the delete and the
// print; the statement is in UretimHareketRaporKurallari.h.
#include "stok/StokTopluPencere.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmUretimHareketRapor;
}

class TfrmUretimHareketRapor : public TStokTopluPencere {
    Q_OBJECT
public:
    explicit TfrmUretimHareketRapor(QWidget* parent = nullptr);
    ~TfrmUretimHareketRapor() override;

    std::unique_ptr<Ui::TfrmUretimHareketRapor> ui;

protected:
    bool ara() override;
    void satiriDuzelt(int hareketId) override; // the movement router: the row's run
};

// The single instance, made on first use and kept for the run.
TfrmUretimHareketRapor& frmUretimHareketRapor();

// Registers the report with the screen registry (menu 903).
void fnk_UretimHareketRaporKaydet(TEkranKaydi& k);
