#pragma once
// The "Stok Geçmişi" page of the stock card: "Stok Geçmişini Listele" lists the card's journal
// rows (stok/StokGecmisi.h) with the in and out quantities and amounts summed in the footer.
//
// Invariants: the constructor opens no query; yukle() only names the card and empties the list,
// the button reads.
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TStokGecmisiSayfasi;
}

class TStokGecmisiSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TStokGecmisiSayfasi(QWidget* parent = nullptr);
    ~TStokGecmisiSayfasi() override;

    // The card whose history the button lists; the list shown before is emptied.
    void yukle(int stokId);

    db::Dataset adoStokGecmisi;

    void btnGecmisListeleClick(); // "Stok Geçmişini Listele"

private:
    std::unique_ptr<Ui::TStokGecmisiSayfasi> ui;
    int m_stokId = 0;
    bool m_islemTuruKolonu = false; // the computed column added (after the first open's fields)
};
