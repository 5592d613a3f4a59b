#pragma once
// The income and expense card list ("G/G Kart Listesi"): a main-window tab listing the live cards
// of one side (menu 451 expense cards, 456 income cards) with what was booked on them, from which
// cards are added, edited, deleted and printed. One class serves both sides: each side has its own
// grid (the other is hidden) and its own layout file.
//
// Invariants: the sums are read with the list (every live journal row of the card counts) and are
// 0 for a card without rows; the typed name is matched literally; a search runs 100 ms after its
// last trigger. The constructor builds widgets only; data is read when the list is shown.
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
namespace Ui {
class TfrmGG_KartList;
}
namespace ui {
class DataGrid;
}

class TfrmGG_KartList : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGG_KartList(QWidget* parent = nullptr);
    ~TfrmGG_KartList() override;

    db::Dataset adoKartList; // the list: both grids show it

    // Opens the list for a side (1 expense, 0 income): captions, the side's grid and its layout,
    // the print menu, then the search after 100 ms.
    void fnk_ShowForm(int islemKodu);
    int islemKodu() const { return m_islemKodu; }
    ui::DataGrid* aktifGrid() const; // the grid of the side shown

    // The search now; false when it failed (the error window said why).
    bool fnk_AramaYap();
    void setAramaMetni(const QString& metin);
    QTimer* tmrArama;

    // Commands.
    void btnYeniEkleClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void btnKapatClick();
    // One of the side's three templates ("gelirgider\gglist-giderkartlar1.fr3" ...).
    void fnk_Yazdir(const QString& sablon);
    QMenu* popYazdir;

    void FormClose(); // the layouts saved

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int seciliKart() const;
    void aramaBaslat(int konum);

    std::unique_ptr<Ui::TfrmGG_KartList> ui;
    int m_islemKodu = 1;
    int m_konum = 0; // the card the next search puts the cursor on
    bool m_acildi = false; // a side was shown: its layouts are saved at closing
};

// The single instance, made on first use and kept for the run.
TfrmGG_KartList& frmGG_KartList();

struct TEkranKaydi;
// Registers the list (menus 451 and 456) and puts the card form and the picker into the income and
// expense entries (GelirGiderGiris.h).
void fnk_GGKartEkranlariKaydet(TEkranKaydi& k);
