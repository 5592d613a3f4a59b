#pragma once
// The income and expense entries list: a main-window tab with the side's entries and the payments
// of those entries, each entry with its paid amount and state; adds, pays, edits, deletes and
// prints them. The rules are in gelirgider/GGHareketListeKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. Both
// grids show the one list; only the side's grid is visible. Every show resets the date range.
#include "gelirgider/GGHareketListeKurallari.h"
#include "gelirgider/GGIkiYanliListe.h"
#include "platform/db/Dataset.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmGG_Giderler;
}

class TfrmGG_Giderler : public TGGIkiYanliListe {
    Q_OBJECT
public:
    explicit TfrmGG_Giderler(QWidget* parent = nullptr);
    ~TfrmGG_Giderler() override;

    db::Dataset AdoGGHareket; // the list, also the print's data set "ggislem_hareketler"

    // Shows the side's list (0 incomes, 1 expenses): resets the range, searches, sets the titles.
    // Returns 0.
    int fnk_ShowForm(int islemKodu);

    // What the controls hold, as the search reads them.
    TGGHareketArama aramaSecenekleri() const;
    // "   LİSTELE   ": false (after the message) when the list could not be read.
    bool btnListeleClick();

    // Commands; each reads the list again and puts the cursor back on the row it was on.
    void btnYeniEkleClick();
    void btnOdemeYapClick();
    void btnDuzeltClick();
    void btnSilClick();
    void fnk_Yazdir(const QString& sablon);

private:
    void kolonlariKur();
    void yenidenOku(int id);

    std::unique_ptr<Ui::TfrmGG_Giderler> ui;
};

// The single instance, made on first use and kept for the run.
TfrmGG_Giderler& frmGG_Giderler();

// Registers the list with the screen registry (menu 452 expenses, 457 incomes).
void fnk_GGGiderlerKaydet(TEkranKaydi& k);
