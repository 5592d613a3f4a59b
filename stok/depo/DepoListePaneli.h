#pragma once
// The warehouse list on the left of the per-warehouse screens: the warehouse list's search (one
// search field "Depo Adı"), each warehouse drawn as its name over its address, city and
// description, and the buttons that add a warehouse, edit the current one and delete it as the
// warehouse list does. The screen beside it reloads on depoDegisti().
//
// Invariants: a search runs 200 ms after a key in the search box; after add and edit the list is
// read again and put back on the warehouse that was current; each search and each move to another
// row signals once.
#include "platform/db/Dataset.h"

#include <QFrame>

#include <memory>

class QTimer;
namespace Ui {
class TDepoListePaneli;
}
namespace ui {
class DataGrid;
}

class TDepoListePaneli : public QFrame {
    Q_OBJECT
public:
    explicit TDepoListePaneli(QWidget* parent = nullptr);
    ~TDepoListePaneli() override;

    db::Dataset AdoDepoList;
    QTimer* tmrArama;

    // The search now, the cursor kept on the current warehouse; signals depoDegisti. False when it
    // failed (shown).
    bool fnk_AramaYap();
    int seciliDepo() const; // 0 with an empty list
    QString seciliDepoAdi() const;
    ui::DataGrid* grid() const;

    void btnDepoEkleClick();
    void btnDepoDuzeltClick();
    void btnDepoSilClick();

signals:
    void depoDegisti();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void yenidenAc(int depoId);

    bool aramada = false;
    std::unique_ptr<Ui::TDepoListePaneli> ui;
};
