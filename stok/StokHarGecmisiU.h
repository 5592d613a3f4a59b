#pragma once
// The movement history ("Stok Hareket Geçmişi"): a main-window tab showing one stock card with its
// balance and the first 1000 live journal rows of the card, whatever their kind, with the
// account, the warehouse, the quantities and amounts in and out, and their running remainders
// "KALAN MİK" and "KALAN TUTAR" over the rows as shown. The row menu opens, deletes or follows a
// row. The rules are in stok/StokKartHareketleri.h and stok/StokGecmisi.h.
//
// Invariants: the constructor builds widgets only. Opened without a card the header and the grid
// stay empty until one is chosen. The running remainders follow the grid's sort and filter.
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
struct TEkranKaydi;
namespace Ui {
class TfrmStokHarGecmisi;
}

class TfrmStokHarGecmisi : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStokHarGecmisi(QWidget* parent = nullptr);
    ~TfrmStokHarGecmisi() override;

    db::Dataset adoStokKart; // the card with its balance
    db::Dataset adoStokGecmisi; // its rows

    // With xStokID > 0 loads the card and its rows; applies the settings; shows the form. Returns 0.
    int fnk_ShowForm(int xStokID);

    int stokId() const;

    // Handlers, public so that tests run them at once.
    void fnk_StokYukle(int stokId);
    void btnStokDegistirClick(); // " STOK DEĞİŞTİR " and the name box's button
    void mnHareketDuzeltClick();
    void mnHareketSilClick();
    void mnStokProfilClick();
    void mnCariDuzeltClick();
    void mnCariHareketClick();
    void btnDisaAktarClick();
    void btnKapatClick();

    QMenu* popGrid;
    std::unique_ptr<Ui::TfrmStokHarGecmisi> ui;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void gridiKur();
    void kolonlariKur();
    void kartiGoster();
    void footerleriKur();
    void yenidenAc(int hareketId);

    bool m_kolonlarKurulu = false;
};

// The single instance, made on first use and kept for the run.
TfrmStokHarGecmisi& frmStokHarGecmisi();

// Registers the screen with the screen registry (menu 320, the stock list's "Stok Geçmişi").
void fnk_StokHarGecmisiKaydet(TEkranKaydi& k);
