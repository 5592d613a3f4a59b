#pragma once
// The order list: a main-window tab listing the live orders of one operation (received or given)
// with their invoicing status, stored totals and account columns, searched by the typed text over
// the ticked fields, the account group and the record-date range. From it the user adds, edits
// and deletes orders, opens the account card and prints five list reports.
//
// Invariants: the constructor builds widgets only; data is read when the list is shown. The dates
// and the currency box get their defaults on the first show of the run only. A key typed while a
// search is pending does not put it off. Deletion and the account card read the list again at
// that row; adding and editing do not.
#include "belge/BelgeListesi.h"
#include "belge/siparis/SiparisListeKurallari.h"
#include "platform/db/Dataset.h"

#include <memory>

class QMenu;
namespace Ui {
class TfrmSiparisListe;
}

class TfrmSiparisListe : public TBelgeListePenceresi {
    Q_OBJECT
public:
    explicit TfrmSiparisListe(QWidget* parent = nullptr);
    ~TfrmSiparisListe() override;

    db::Dataset adoSiparisList; // the list ("siplist_siparis")
    db::Dataset adoSiparisKalem; // the lines of the detailed print ("siplist_siparisKalem")

    // Commands (toolbar, right-click menu).
    void btnYeniSiparisClick();
    void btnDuzeltClick();
    void btnKayitSilClick();

private:
    void FormShow() override;
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmSiparisListe> ui;
    QMenu* popEDonusum;
    QMenu* popDiger;
};

// The single instance, made on first use and kept for the run.
TfrmSiparisListe& frmSiparisListe();

struct TEkranKaydi;
// Registers the order list and the open-order reports with the screen registry (menu 702 to 704).
void fnk_SiparisListeKaydet(TEkranKaydi& k);
