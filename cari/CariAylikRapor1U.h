#pragma once
// The monthly account report: a main-window tab with one row per account and currency for a
// chosen year, its debit and credit per calendar month, the year totals and the remainder, with
// the account's card details beside them; searched by year, currency, group and a text, printed
// and exported. The statement is in cari/CariAylikRaporKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. A search
// runs 500 ms after its last trigger. Every show lists the years again and selects the current
// year and "TÜMÜ"; the text, the criteria and the group stay as they are. The grid is read-only.
#include "cari/CariAylikRaporKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmCariAylikRapor1;
}

class TfrmCariAylikRapor1 : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmCariAylikRapor1(QWidget* parent = nullptr);
    ~TfrmCariAylikRapor1() override;

    db::Dataset AdoCariRapor; // one row per account and currency

    // Lists the years, applies the layout and formats, fills the currency box and shows the form
    // (or brings it to the front when it is showing). Returns 0.
    int fnk_ShowForm();

    // What the controls hold, as the search reads them.
    AylikRaporArama aramaSecenekleri() const;
    // The search now (the timer's handler); false when the statement failed (the error window
    // said why).
    bool tmrAramaTimer();

    void FormShow() override; // starts the search timer
    void FormClose() override; // keeps the layout

    // Commands.
    void btnAramaYapClick(); // starts the search timer
    // Both print items: the one template with the year as IslemYili.
    void fnk_Yazdir();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    void ayarlariUygula();

    std::unique_ptr<Ui::TfrmCariAylikRapor1> ui;
};

// The single instance, made on first use and kept for the run.
TfrmCariAylikRapor1& frmCariAylikRapor1();

// Registers the report with the screen registry (menu 114).
void fnk_CariAylikRaporKaydet(TEkranKaydi& k);
