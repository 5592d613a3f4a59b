#pragma once
// The "Stok Bakiye" page of the stock card: the card's in, out and remaining quantity with its
// status, and on "Bakiye Hesapla" the card's balance per currency (stok/StokBakiye.h) with the
// figures of the currency row chosen in the grid.
//
// Invariants: the constructor opens no query; yukle() empties the per-currency balance of the
// card shown before, so no figure of another card stays on the page.
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TStokBakiyeSayfasi;
}

class TStokBakiyeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TStokBakiyeSayfasi(QWidget* parent = nullptr);
    ~TStokBakiyeSayfasi() override;

    // The card and its quantities in and out as the card query summed them.
    void yukle(int stokId, double giren, double cikan);

    db::Dataset adoStokBakiye; // one row per currency

    void btnBakiyeHesaplaClick(); // "Bakiye Hesapla"

private:
    void rakamlariGoster(); // the current currency row's figures

    std::unique_ptr<Ui::TStokBakiyeSayfasi> ui;
    int m_stokId = 0;
};
