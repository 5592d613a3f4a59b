#pragma once
// The transfer slip list: a main-window tab ("Depo Transfer Fişleri", menu 354) with three grids:
// the slips, the lines of the current slip, and the journal rows ("GİRİŞ ÇIKIŞ") of that slip or
// of the line clicked. From it slips are added (the entry window), their description saved,
// deleted as a whole and printed. The rules are in stok/depo/DepoTransferKurallari.h.
//
// Invariants: only the slip grid's description column can be typed in, and only the description
// is ever written; the line and journal grids are read-only. The list runs 200 ms after the tab
// shows; the date range filters the slips by date when ticked. Showing loads the slip grid's
// layout, closing saves it ("depo-transfer-fislist.ini").
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QTimer;
struct TTarihAraligi;
namespace Ui {
class TfrmDepoTransFisList;
}

class TfrmDepoTransFisList : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDepoTransFisList(QWidget* parent = nullptr);
    ~TfrmDepoTransFisList() override;

    db::Dataset adoFisler; // "dpfis_fislist"
    db::Dataset adoKalemler; // "dpfis_transhar"
    db::Dataset adoHareketler; // "dpfis_stokhar"
    QTimer* tmrListele;

    TTarihAraligi fnk_TarihAraligi() const; // what the date boxes hold

    void FormShow(); // the layout, the first range, then "LİSTELE" after 200 ms
    void FormClose(); // the layout saved

    bool btnListeleClick(); // "LİSTELE"; false when it failed (shown)
    void fnk_KalemleriYukle(); // the current slip's lines and journal rows
    void fnk_HareketleriYukle(int kalemId); // the current slip's journal rows, of one line when above 0
    void btnKaydetClick();
    void btnFisSilClick();
    void btnFisEkleClick();
    void fnk_Yazdir(int sira); // the print menu's entry (0, 1, 2)
    void btnKapatClick();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int seciliFis() const;

    std::unique_ptr<Ui::TfrmDepoTransFisList> ui;
};

// The single instance, made on first use and kept for the run.
TfrmDepoTransFisList& frmDepoTransFisList();

struct TEkranKaydi;
// Registers the list with the screen registry (menu 354).
void fnk_DepoTransferKaydet(TEkranKaydi& k);
