#pragma once
// The monthly note report "Aylık Senet Raporu" (menu 505) and its twin, the monthly cheque report
// "Aylık Çek Raporu" (555): one class, the differences in TCekSenetAylikTuru. A main-window tab
// with one line per account, currency and state for a chosen year, its debit and credit per month
// of the chosen date, the year totals and the remainder, beside the account's card details;
// searched, printed (two templates each) and exported. The statement is in
// ceksenet/CekSenetAylikRaporKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. A search
// runs 500 ms after its last trigger (the text, the state, the group, the button, a show); the
// year, the currency and the date basis alone start none. Every show lists the years again and
// selects the current year and "TÜMÜ". The layout file is read, never written.
#include "ceksenet/CekSenetAylikRaporKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmCekSenetAylikRapor1;
}
namespace ui {
class DataGrid;
}

class TfrmCekSenetAylikRapor1 : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmCekSenetAylikRapor1(int hareketTuru, QWidget* parent = nullptr);
    ~TfrmCekSenetAylikRapor1() override;

    const TCekSenetAylikTuru& tur() const { return m_tur; }
    db::Dataset AdoCariRapor; // one line per account, currency and state

    // Lists the years, applies the layout and formats, fills the currency box and shows the form
    // (or brings it to the front when it is showing). Returns 0.
    int fnk_ShowForm();

    // What the controls hold, as the search reads them.
    AylikRaporArama aramaSecenekleri() const;
    TAylikTarihKriteri tarihKriteri() const;
    TAylikOdemeSecimi odemeSecimi() const;
    // The search now (the timer's handler); false when the statement failed (the error window
    // said why).
    bool tmrAramaTimer();

    void FormShow() override; // starts the search timer

    // Commands.
    void btnAramaYapClick(); // starts the search timer
    // The print menu's item 0 or 1: its template, the year as IslemYili.
    void fnk_Yazdir(int sira);

    ui::DataGrid* grid() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    void ayarlariUygula();

    const TCekSenetAylikTuru& m_tur;
    std::unique_ptr<Ui::TfrmCekSenetAylikRapor1> ui;
};

// The single instances, made on first use and kept for the run.
TfrmCekSenetAylikRapor1& frmSenetAylikRapor1();
TfrmCekSenetAylikRapor1& frmCekAylikRapor1();

// Registers both reports with the screen registry (menus 505 and 555).
void fnk_CekSenetAylikRaporKaydet(TEkranKaydi& k);
