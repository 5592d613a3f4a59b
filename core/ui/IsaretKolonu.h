#pragma once
// The check column of a picker's grid (multiple choice). It belongs to no field: its marks live
// here, keyed by a row's identity, so a sorted or filtered grid keeps them on their rows. The
// header shows the column's mark; a click on it flips the mark and sets every row the grid shows
// (every row passing its filter) to it. Enter in the grid, and a double click on any other cell,
// run the picker's apply.
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace db {
class RowSet;
}
namespace ui {
class DataGrid;
}

class TIsaretKolonu : public QObject {
public:
    // anahtar gives a listed row's identity (empty for none).
    TIsaretKolonu(
        ui::DataGrid* grid, db::RowSet* liste, std::function<QString(int row)> anahtar, std::function<void()> uygula);

    bool isaretli(int row) const;
    void isaretKoy(int row, bool isaretli);
    void baslikDegistir();
    bool baslikIsareti() const { return m_baslikIsareti; }
    // Every search: no row ticked, the header unmarked.
    void temizle();

    void setGorunur(bool gorunur);
    bool gorunur() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void baslikGoster();

    ui::DataGrid* m_grid;
    db::RowSet* m_liste;
    std::function<QString(int)> m_anahtar;
    std::function<void()> m_uygula;
    QSet<QString> m_isaretli;
    bool m_baslikIsareti = false;
    int m_kolon = -1;
};
