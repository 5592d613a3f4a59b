#pragma once
// The warehouse list: a main-window tab ("Depo Listesi", menu 351) listing the live warehouses,
// from which they are added, edited, deleted and exported. The rules are in stok/depo/DepoKurallari.h.
//
// Invariants: the grid is read-only and shows the name, description, address, city and district
// only; a search runs 200 ms after the tab shows and 200 ms after the last key released on the
// form (each key starts the wait again). After add and edit the list is read again and put back on
// the warehouse that was current. Showing loads the grid layout, closing saves it.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

struct TDepoAramaSecenek;
namespace Ui {
class TfrmDepoListe;
}

class TfrmDepoListe : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmDepoListe(QWidget* parent = nullptr);
    ~TfrmDepoListe() override;

    db::Dataset AdoDepoList;

    // The search now; false when it failed (the error window said why).
    bool fnk_AramaYap();
    TDepoAramaSecenek fnk_AramaSecenek() const; // what the controls hold

    void FormShow() override; // the layout, then the search after 200 ms
    void FormClose() override; // the layout saved

    void btnYeniDepoClick();
    void btnDepoDuzeltClick();
    void btnKayitSilClick();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int seciliDepo() const;
    void yenidenAc(int depoId);

    std::unique_ptr<Ui::TfrmDepoListe> ui;
};

// The single instance, made on first use and kept for the run.
TfrmDepoListe& frmDepoListe();

struct TEkranKaydi;
// Registers the list with the screen registry (menu 351).
void fnk_DepoKaydet(TEkranKaydi& k);
