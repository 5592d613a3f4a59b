#pragma once
// The monthly income and expense accrual view: a main-window tab with the income or expense cards,
// what was booked on each in a month of this year and what was paid in it, beside the cards'
// monthly settings; adds an entry for a card and prints. The statement is in
// gelirgider/GGTahakkukKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. The side,
// the group and the check box stay as the user left them; every show moves the month to the
// current month. A search runs 200 ms after its last trigger (or at once from "ARAMA YAP").
#include "gelirgider/GGIkiYanliListe.h"
#include "gelirgider/GGTahakkukKurallari.h"
#include "platform/db/Dataset.h"

#include <memory>

class QTimer;
struct TEkranKaydi;
namespace Ui {
class TfrmGGTahakkuk;
}

class TfrmGGTahakkuk : public TGGIkiYanliListe {
    Q_OBJECT
public:
    explicit TfrmGGTahakkuk(QWidget* parent = nullptr);
    ~TfrmGGTahakkuk() override;

    db::Dataset AdoTahakkuk; // the list, also the print's data set "ggtahakkukList"

    // The main window passes 0; the side is the one last chosen (expense cards the first time).
    // Moves the month to the current month, applies the display settings and starts the timer.
    // Returns 0.
    int fnk_ShowForm(int islemKodu);

    TGGTahakkukArama aramaSecenekleri() const;
    // The search now (the timer's handler); false when the statement failed.
    bool tmrAramaTimer();

    void btnAramaYapClick(); // at once
    void btnYeniEkleClick(); // a new entry preset with the current card
    void fnk_Yazdir(const QString& sablon);

    QTimer* tmrArama;

protected:
    void closeEvent(QCloseEvent* event) override; // stops the timer, keeps the layouts
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmGGTahakkuk> ui;
};

TfrmGGTahakkuk& frmGGTahakkuk();

// Registers the view with the screen registry (menu 459).
void fnk_GGTahakkukKaydet(TEkranKaydi& k);
