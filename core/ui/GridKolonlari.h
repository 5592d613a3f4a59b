#pragma once
// The visible columns of a grid, given as one table: every other column of the grid is hidden and
// the named ones stand first, in the table's order, with their captions (and widths where given,
// widened where the caption needs more).
#include <QList>
#include <QString>
#include <QStringList>

namespace ui {
class DataGrid;
}

struct TGridKolonu {
    QString alan;
    QString baslik;
    int genislik = 0; // 0: the grid's own width
};

// `ilkSira`: the position of the first named column (1 behind a picker's check column, which the
// picker shows or hides itself at every opening).
void fnk_GridKolonlariniKur(ui::DataGrid* g, const QList<TGridKolonu>& kolonlar, int ilkSira = 0);

// The columns of an area's figures (balances, debit and credit totals) in a grid that screens of
// every area open (a picker): shown while the logged-in user's rights open the area of menu code
// `kod`, else hidden and kept out of the user's layout. True when shown. Called at every opening,
// so a window kept for the run follows the user who logged in last.
bool fnk_AlanRakamlariniGoster(ui::DataGrid* g, int kod, const QStringList& alanlar);
