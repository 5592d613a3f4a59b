#pragma once
// The income and expense card picker ("Kart Seçin"): a modal borderless dialog offering at most 50
// cards of one side with their kind-8 sums. Its published members are the contract the entry and
// payment forms read after the call:
//   - cbSecimOK ticked: the user applied a choice while the list had rows; unticked otherwise;
//   - adoKartSec: the list; its current row is the choice.
//
// Invariants: every call unticks cbSecimOK and searches again for the side asked; the typed text
// is bound and matched literally; every sum shows 0 for a card without entries.
#include "gelirgider/GelirGiderGiris.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
namespace Ui {
class TfrmGGKartSec;
}

class TfrmGGKartSec : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGGKartSec(QWidget* parent = nullptr);
    ~TfrmGGKartSec() override;

    QCheckBox* cbSecimOK = nullptr; // invisible
    db::Dataset adoKartSec;

    // Unticks cbSecimOK, remembers the side, searches, shows the picker modally (unless showing)
    // and returns the list.
    db::Dataset& fnkShowForm(int mIslemKodu);

    // How the dialog is shown modally; the default runs exec(). Tests put the user's steps here.
    using Gosterici = std::function<void(TfrmGGKartSec& form)>;
    static Gosterici& gosterici();

    // The search box and the search button: the side's cards matching the typed text.
    bool fnk_AramaYap();
    void setAramaMetni(const QString& metin);
    // " SEÇİMİ UYGULA " (and a double click, Enter): ticks cbSecimOK when the list has rows, closes.
    void fnk_SecimUygula();

    // The choice as the callers read it: the flag and the current row's STOKID, STOKKODUTXT,
    // STOKADI, BARKOD, DEFAULT_ISLEMKODU, BAGLICARIID, BAGLICARIUNVAN, GG_TUTAR.
    TGGKartSecim secim() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmGGKartSec> ui;
    int m_islemKodu = 1;
};

// The single instance, made on first use and kept for the run.
TfrmGGKartSec& frmGGKartSec();
