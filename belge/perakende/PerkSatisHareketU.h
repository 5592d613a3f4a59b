#pragma once
// The retail line list: a main-window tab listing the lines of every retail sale (journal kind 7)
// with their receipt number, newest first, searched by text on the ticked fields, operation (sales
// or returns), record date, a list of picked cashiers and the currency, at most a chosen number of
// rows; a row opens its receipt in the point-of-sale window, the row's card opens in the card
// dialog and the grid exports. Nothing is deleted or printed here, and no grid layout is read or
// kept. The window is the bulk lists' shared one (stok/StokTopluPencere.h); the statement is in
// PerkListeKurallari.h.
#include "stok/StokTopluPencere.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmPerkSatisHareket_Toplu;
}

class TfrmPerkSatisHareket_Toplu : public TStokTopluPencere {
    Q_OBJECT
public:
    explicit TfrmPerkSatisHareket_Toplu(QWidget* parent = nullptr);
    ~TfrmPerkSatisHareket_Toplu() override;

    std::unique_ptr<Ui::TfrmPerkSatisHareket_Toplu> ui;

protected:
    bool ara() override;
    void satiriDuzelt(int hareketId) override; // the line's receipt in the point-of-sale window
};

// The single instance, made on first use and kept for the run.
TfrmPerkSatisHareket_Toplu& frmPerkSatisHareket_Toplu();

// Registers the list with the screen registry (menu 604).
void fnk_PerkSatisHareketKaydet(TEkranKaydi& k);
