#pragma once
// The monthly stock report: a main-window tab ("Stok Aylık Raporu", menu 310) with one row per
// stock, side and currency of a chosen year, the quantity and amount of each month and of the
// year, searched by year, side, currency, stock group, listed stocks and a text over the ticked
// fields, printed through six templates and exported. The statement is in
// stok/StokAylikRaporKurallari.h.
//
// Invariants: the constructor builds widgets only; every show lists the years again (the current
// year chosen), reloads the currency box and starts the search, which runs 500 ms after its last
// trigger. The grid is read-only.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

struct TEkranKaydi;
struct TStokAylikArama;
namespace Ui {
class TfrmStokAylikRapor1;
}

class TfrmStokAylikRapor1 : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmStokAylikRapor1(QWidget* parent = nullptr);
    ~TfrmStokAylikRapor1() override;

    db::Dataset AdoStokRapor; // "stkrap_aylikmik"

    TStokAylikArama aramaSecenekleri() const; // what the controls hold
    // The search now (the timer's handler); false when it failed (shown).
    bool tmrAramaTimer();

    void FormShow() override; // years, currencies, layout and formats, then the search timer
    void FormClose() override; // keeps the layout

    void btnAramaYapClick(); // starts the search timer
    void btnStokEkleClick(); // the picker with multiple choice
    void btnStokTemizleClick();
    void fnk_Yazdir(const QString& sablon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmStokAylikRapor1> ui;
};

// The single instance, made on first use and kept for the run.
TfrmStokAylikRapor1& frmStokAylikRapor1();

// Registers the report with the screen registry (menu 310).
void fnk_StokAylikRaporKaydet(TEkranKaydi& k);
