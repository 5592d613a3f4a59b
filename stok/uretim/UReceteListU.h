#pragma once
// The recipe list: a main-window tab ("Üretim Reçeteleri", menu 901) with the live recipes on the
// left and, for the current one, its header, its cost and its components (read-only). Recipes are
// added and edited in the editor (stok/ReceteEkleDuzeltU) and deleted here; the rules are in
// stok/uretim/ReceteKurallari.h.
//
// Invariants: a search runs 500 ms after the last key in the search box and when the tab shows;
// after add and edit the list is read again and put back on the recipe that was current. Showing
// loads the grid layouts, closing saves them.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TFrmUrunReceteList;
}

class TFrmUrunReceteList : public TListePenceresi {
    Q_OBJECT
public:
    explicit TFrmUrunReceteList(QWidget* parent = nullptr);
    ~TFrmUrunReceteList() override;

    db::Dataset AdoRecete; // the recipes
    db::Dataset AdoKalemler; // the current recipe's components

    // The search now, the list put back on the recipe that was current; false when it failed.
    bool fnk_AramaYap();
    // The current recipe's header panel, cost and components.
    void fnk_ReceteGoster();

    void FormShow() override;
    void FormClose() override;

    void btnYeniReceteClick();
    void btnReceteDuzeltClick();
    void btnKayitSilClick();

    // What the panel shows (the side, the two costs).
    QString tarafMetni() const;
    QString toplamMaliyetMetni() const;
    QString birimMaliyetMetni() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int seciliRecete() const;
    void yenidenAc(int receteId);

    std::unique_ptr<Ui::TFrmUrunReceteList> ui;
    int m_gosterilen = -1;
};

// The single instance, made on first use and kept for the run.
TFrmUrunReceteList& FrmUrunReceteList();

struct TEkranKaydi;
// Registers the list with the screen registry (menu 901).
void fnk_ReceteListKaydet(TEkranKaydi& k);
