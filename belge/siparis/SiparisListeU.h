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
#include "belge/siparis/SiparisListeKurallari.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
namespace Ui {
class TfrmSiparisListe;
}

class TfrmSiparisListe : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSiparisListe(QWidget* parent = nullptr);
    ~TfrmSiparisListe() override;

    db::Dataset adoSiparisList; // the list ("siplist_siparis")
    db::Dataset adoSiparisKalem; // the lines of the detailed print ("siplist_siparisKalem")

    // The options the controls hold.
    TSiparisListeArama aramaSecenekleri() const;
    // The search: opens the list and hands the text to the find panel when it made no condition.
    void fnk_AramaYap();

    // Commands (toolbar, right-click menu).
    void btnYeniSiparisClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void mnCariKartGuncelleClick();
    void btnKapatClick();
    void fnk_Yazdir(int sira); // an entry of fnk_SiparisListeSablonlari()

    QTimer* tmrArama;
    QMenu* popYazdir;
    QMenu* popGrid;

    // An explicit show runs the show handler; a main-window page coming back to front does not.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void kolonlariKur();
    void aramaBaslat();
    int aktifSiparisId() const;
    int seciliIslem() const;
    void yenidenAc(int siparisId);

    std::unique_ptr<Ui::TfrmSiparisListe> ui;
    QMenu* popEDonusum;
    QMenu* popDiger;
    TSiparisListeSorgu m_sorgu; // the statement the list was last opened with
};

// The single instance, made on first use and kept for the run.
TfrmSiparisListe& frmSiparisListe();

struct TEkranKaydi;
// Registers the order list and the open-order reports with the screen registry (menu 702 to 704).
void fnk_SiparisListeKaydet(TEkranKaydi& k);
