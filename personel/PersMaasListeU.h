#pragma once
// What the monthly salary status and the monthly accrual run share: one main-window tab over the
// list of personel/MaasDurumKurallari.h (one line per person and currency, the card's salary, the
// month's accruals, what is owed or overpaid), its search controls, the search timer and the grid.
// Each screen shows the controls and commands of its own.
//
// Invariants: the constructor builds widgets only; data is read when the tab is shown. The boxes
// are filled on the first show; every show applies the display settings and starts the search.
#include "personel/MaasDurumKurallari.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QTimer;
namespace Ui {
class TPersMaasListe;
}
namespace ui {
class DataGrid;
}

class TPersMaasListe : public QWidget {
    Q_OBJECT
public:
    ~TPersMaasListe() override;

    db::Dataset AdoMaasDurum; // the list, also the prints' data set "persdrm_PersonelKart"

    TMaasDurumArama aramaSecenekleri() const;
    // The search now (the timer's handler); false when the statement failed.
    bool tmrAramaTimer();
    void btnKapatClick();

    // The boxes and the list, for the window's wiring and for tests.
    ui::DataGrid* grid() const;
    QTimer* tmrArama = nullptr;
    void fnk_DonemSec(int ay, int yil); // the month and year boxes
    void fnk_AramaMetni(const QString& metin, const QStringList& alanlar = {}); // "ARANAN :" and the ticked fields
    QStringList yilListesi() const;

protected:
    // yilIleri / yilGeri: the years after and before the current one in the year box; tahakkuk: the
    // run's screen (the year column, every person, no client-side find).
    TPersMaasListe(bool tahakkuk, const QString& baslik, const QString& gridDosyasi, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The current line's card id; 0 when the list is empty.
    int satirCariId() const;
    // Reloads the list with the cursor on the person.
    void satiraDon(int cariId);

    std::unique_ptr<Ui::TPersMaasListe> ui;

private:
    void kolonlariKur();
    void kutulariDoldur();

    const bool m_tahakkuk;
    const QString m_gridDosyasi;
    bool m_dolduruldu = false;
};
