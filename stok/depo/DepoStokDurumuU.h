#pragma once
// Warehouse stock status: a main-window tab ("Depo Stok Durumu", menu 352) with the warehouse list
// on the left and, for the current warehouse, its picture, what each item holds
// ("DEPO MİKTARLARI") and the amounts per currency ("DEPO STOK TUTARLARI"). The statements are in
// stok/depo/DepoStokKurallari.h.
//
// Invariants: both grids are read-only and show the current warehouse only (an empty list shows
// nothing); "STOK AL/SAT" opens a new purchase or sale in that warehouse and reads the status again.
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class TDepoListePaneli;
struct TEkranKaydi;
namespace Ui {
class TfrmDepoStokDurumu;
}

class TfrmDepoStokDurumu : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDepoStokDurumu(QWidget* parent = nullptr);
    ~TfrmDepoStokDurumu() override;

    db::Dataset AdoDepoTutar; // "dpstokrap_tutar"
    db::Dataset AdoDepoMiktar; // "DSDepoHarMiktar"
    QMenu* popYazdir;

    TDepoListePaneli* depolar() const;
    // The current warehouse's picture and both lists read again; false when a statement failed.
    bool fnk_DepoDurumYukle();

    void FormShow(); // the layout, then the warehouse search after 200 ms
    void FormClose(); // the layout saved

    void btnStokAlSatClick();
    void btnDisaAktarClick();
    void btnKapatClick();
    void fnk_Yazdir(const QString& sablon);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmDepoStokDurumu> ui;
};

// The single instance, made on first use and kept for the run.
TfrmDepoStokDurumu& frmDepoStokDurumu();

// Registers the screen with the screen registry (menu 352).
void fnk_DepoStokDurumuKaydet(TEkranKaydi& k);
