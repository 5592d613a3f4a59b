#pragma once
// The invoice line list: a main-window tab listing the lines of every invoice (journal kind 3,
// despatch-note lines too), newest first, searched by text on the ticked fields, operation,
// record date, a list of picked accounts and the currency, at most a chosen number of rows; rows
// open in the stock movement editor, a delete sends the user to the line's invoice, the row's
// card opens in the card dialog, the grid exports and four reports print. The window is the bulk
// lists' shared one (stok/StokTopluPencere.h); the statement is in FaturaStokHareketKurallari.h.
#include "stok/StokTopluPencere.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmFaturaStokHareket;
}

class TfrmFaturaStokHareket : public TStokTopluPencere {
    Q_OBJECT
public:
    explicit TfrmFaturaStokHareket(QWidget* parent = nullptr);
    ~TfrmFaturaStokHareket() override;

    std::unique_ptr<Ui::TfrmFaturaStokHareket> ui;

protected:
    bool ara() override;
};

// The single instance, made on first use and kept for the run.
TfrmFaturaStokHareket& frmFaturaStokHareket();

// Registers the list with the screen registry (menu 405).
void fnk_FaturaStokHareketKaydet(TEkranKaydi& k);
