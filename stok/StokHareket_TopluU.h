#pragma once
// The bulk stock movement report: a main-window tab listing stock movements of every account and
// card at once, searched by text on the ticked fields, operation, record date, a list of picked
// accounts and the kinds to include, at most a chosen number of rows; rows are opened and deleted
// through the movement router, the row's card opens in the card dialog, the grid exports and four
// reports print. The window is the bulk lists' shared one (stok/StokTopluPencere.h); the statement
// and its rules are in stok/StokTopluHareketKurallari.h.
#include "stok/StokTopluPencere.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmStokHareket_Toplu;
}

class TfrmStokHareket_Toplu : public TStokTopluPencere {
    Q_OBJECT
public:
    explicit TfrmStokHareket_Toplu(QWidget* parent = nullptr);
    ~TfrmStokHareket_Toplu() override;

    std::unique_ptr<Ui::TfrmStokHareket_Toplu> ui;

protected:
    bool ara() override;
};

// The single instance, made on first use and kept for the run.
TfrmStokHareket_Toplu& frmStokHareket_Toplu();

// Registers the report with the screen registry (menu 306).
void fnk_StokHareketTopluKaydet(TEkranKaydi& k);
