#pragma once
// The window the two income and expense lists share (the entries list and the monthly accrual
// view): one data set shown in an expense grid or an income grid, each grid with its own layout
// file and each side with its own print menu. Showing a side shows its grid only and puts its
// menu on the print button; the layouts are read with the display settings and kept on close.
//
// Invariant: only the side's grid is visible; the print prints both grids' filtered rows.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QMenu;
class QToolButton;
namespace report {
class Report;
}
namespace ui {
class DataGrid;
}

class TGGIkiYanliListe : public QWidget {
    Q_OBJECT
public:
    ui::DataGrid* grdGider() const;
    ui::DataGrid* grdGelir() const;
    QMenu* popGelir; // the print menu of each side
    QMenu* popGider;

    void btnKapatClick(); // closes the tab

protected:
    // The form's controls of the two sides and the grids' layout files.
    struct TYanlar {
        ui::DataGrid* grdGider;
        ui::DataGrid* grdGelir;
        QComboBox* cbIslemTuru; // the side: index 1 expenses, else incomes
        QToolButton* btnYazdir;
        QString giderLayout;
        QString gelirLayout;
    };

    explicit TGGIkiYanliListe(QWidget* parent);
    // Binds the form's controls; called once the form's .ui is set up.
    void yanlariKur(const TYanlar& y);

    // 1 on the expense side, 0 on the income side, as the side box says.
    int islemKodu() const;
    // Shows the side's grid only and gives the print button the side's menu.
    void yaniGoster(bool gider);
    // Reads both grids' layouts, makes them read-only and gives `tutarAlanlari` the amount format
    // and `miktarAlanlari` the quantity format of the settings.
    void layoutlariYukle(const QStringList& tutarAlanlari, const QStringList& miktarAlanlari = {});
    // Shows the tab, or brings it to front, with the window's title.
    void sekmeyiGoster();
    // Prints the template over both grids; `degiskenler` sets the report's variables.
    void yazdir(const QString& sablon, const std::function<void(report::Report&)>& degiskenler);

    void closeEvent(QCloseEvent* event) override; // keeps both layouts

private:
    TYanlar m_y {};
};
