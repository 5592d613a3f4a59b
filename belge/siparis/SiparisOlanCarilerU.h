#pragma once
// "Siparişi Olan Cariler": the accounts with order lines not yet wholly invoiced and, beside them,
// the open lines of the focused account with what is still to invoice. Read-only; from a line
// the user opens its order in the order form.
//
// Invariants: the constructor builds widgets only. The 30-day range is set on the first show
// after the form was made or closed. A key typed while a search is pending does not put it off.
// Moving to another account (click or keys) shows that account's lines without searching again.
#include "belge/siparis/SiparisRaporKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

namespace Ui {
class TfrmSiparisOlanCariler;
}

class TfrmSiparisOlanCariler : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmSiparisOlanCariler(QWidget* parent = nullptr);
    ~TfrmSiparisOlanCariler() override;

    db::Dataset AdoCariListSP; // the accounts ("sipbekleyen_chlist")
    db::Dataset adoSiparisKalem; // the focused account's open lines ("sipbekleyen_siparisler")

    TSiparisBekleyenArama aramaSecenekleri() const;
    // Searches the accounts, then shows the lines of the first.
    void fnk_AramaYap();
    // The lines of the focused account (none without one).
    void fnk_KalemleriYukle();

    void btnSipariseGitClick();
    void btnYazdirClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void kolonlariKur();
    void aramaBaslat();

    std::unique_ptr<Ui::TfrmSiparisOlanCariler> ui;
    bool m_ilkGosterim = true; // cleared by a show, set again by a close
    bool m_araniyor = false;
};

// The single instance, made on first use and kept for the run.
TfrmSiparisOlanCariler& frmSiparisOlanCariler();
