#pragma once
// The despatch note list: a main-window tab listing the live notes of one direction (outgoing or
// incoming) with their invoiced mark, stored totals and account columns, searched by the typed
// text over the ticked fields, the account group and the record-date range. From it the user adds,
// edits and deletes notes, goes to the invoice a note was billed into, opens the account card and
// prints five list reports.
//
// Invariants: the constructor builds widgets only; data is read when the list is shown. The date
// range gets its defaults (unticked, this month) on the first show of the run only. A key typed
// while a search is pending does not put it off. "FATURAYA GİT" is visible exactly while the
// current row is invoiced. Deletion and the account card read the list again at that row; adding
// and editing do not. The grid's layout is not kept between runs.
#include "belge/irsaliye/IrsaliyeListeKurallari.h"
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
namespace Ui {
class TfrmIrsaliyeListe;
}

class TfrmIrsaliyeListe : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIrsaliyeListe(QWidget* parent = nullptr);
    ~TfrmIrsaliyeListe() override;

    db::Dataset adoIrsaliyeList; // the list ("irslist_irsaliye")
    db::Dataset adoIrsaliyeKalem; // the lines of the detailed print ("irslist_irsaliyeKalem")

    // The options the controls hold.
    TIrsaliyeListeArama aramaSecenekleri() const;
    // The search: opens the list and hands the text to the find panel when it made no condition.
    void fnk_AramaYap();

    // Commands (toolbar, right-click menu).
    void btnYeniIrsaliyeClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void btnFaturayaGitClick();
    void mnCariKartGuncelleClick();
    void btnKapatClick();
    void fnk_Yazdir(int sira); // an entry of fnk_IrsaliyeListeSablonlari()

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
    void faturayaGitGoster();
    int aktifIrsaliyeId() const;
    int seciliIslem() const;
    tfFaturaBaslik satirBasligi(int id) const;
    void yenidenAc(int irsaliyeId);

    std::unique_ptr<Ui::TfrmIrsaliyeListe> ui;
    TIrsaliyeListeSorgu m_sorgu; // the statement the list was last opened with
};

// The single instance, made on first use and kept for the run.
TfrmIrsaliyeListe& frmIrsaliyeListe();

struct TEkranKaydi;
// Registers the despatch note list with the screen registry (menu 410).
void fnk_IrsaliyeListeKaydet(TEkranKaydi& k);
