#pragma once
// The production run list: a main-window tab ("Üretim Listesi", menu 902) of the live runs, from
// which runs are made, opened in the run window (stok/UretimYapEkleDuzeltU) and deleted; the rules
// are in stok/uretim/UretimKurallari.h.
//
// Invariants: the grid is read-only; the list is read 500 ms after the tab shows and on
// "   LİSTELE   "; after a new run or an edit it is read again and put back on the run that was
// current. Showing loads the grid layout, closing saves it.
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QTimer;
namespace Ui {
class TfrmUretimListele;
}

class TfrmUretimListele : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUretimListele(QWidget* parent = nullptr);
    ~TfrmUretimListele() override;

    db::Dataset AdoUretim;
    QTimer* tmrListele;

    bool fnk_Listele(); // false when the read failed

    void FormShow();
    void FormClose();

    void btnYeniUretimClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void btnKapatClick();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int seciliUretim() const;
    void yenidenAc(int uretimId);

    std::unique_ptr<Ui::TfrmUretimListele> ui;
};

// The single instance, made on first use and kept for the run.
TfrmUretimListele& frmUretimListele();

struct TEkranKaydi;
// Registers the list with the screen registry (menu 902) and the run window with the movement
// router (kind 9).
void fnk_UretimListeKaydet(TEkranKaydi& k);
