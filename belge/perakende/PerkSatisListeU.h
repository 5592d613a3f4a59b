#pragma once
// The retail sale list: a main-window tab listing the live retail sales with their stored totals,
// the paid amount and what is still to pay (rows with something to pay in red), searched by the
// typed text over the ticked fields and the record-date range. From it the user starts a new sale
// in a further point-of-sale window, reopens a sale in the point-of-sale window, deletes a sale of
// the logged-in cashier, prints the list and closes the tab. The rules are in PerkListeKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the list is shown. The range
// is reset to the last 30 days on the first show after each opening; a later show reads the list
// again at its row. No grid layout is read or kept.
#include "belge/perakende/PerkListeKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

namespace Ui {
class TfrmPerkSatisListe;
}

class TfrmPerkSatisListe : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmPerkSatisListe(QWidget* parent = nullptr);
    ~TfrmPerkSatisListe() override;

    db::Dataset adoPerkSatisList; // the list ("PerkSatisList")

    // Menu 602: shows the form (the menu has placed it as a tab).
    void fnk_ShowForm();
    // The options the controls hold.
    TBelgeListeArama aramaSecenekleri() const;
    // The search: opens the list and hands the text to the find panel when it made no condition.
    void fnk_AramaYap();

    // Toolbar commands.
    void btnYeniSatisClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void btnYazdirClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void kolonlariKur();
    int aktifSatisId() const;
    void yenidenAc(int faturaId);

    std::unique_ptr<Ui::TfrmPerkSatisListe> ui;
    bool m_ilkGosterim = true; // the range is reset on the first show after each opening
};

// The single instance, made on first use and kept for the run.
TfrmPerkSatisListe& frmPerkSatisListe();

struct TEkranKaydi;
// Registers the retail sale list (menu 602) and the retail line list (menu 604).
void fnk_PerkListeleriKaydet(TEkranKaydi& k);
