// The visible columns of a grid: see GridKolonlari.h.
#include "cari/GridKolonlari.h"

#include "platform/ui/DataGrid.h"

void fnk_GridKolonlariniKur(ui::DataGrid* g, const QList<TGridKolonu>& kolonlar)
{
    // Hiding every column first keeps a field that is absent from the list out of view.
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int sira = 0;
    for (const TGridKolonu& k : kolonlar) {
        g->setColumnVisible(k.alan, true);
        g->setColumnCaption(k.alan, k.baslik);
        // A width of 0 or less leaves the column's width as it is.
        if (k.genislik > 0)
            g->setColumnWidth(k.alan, k.genislik);
        g->moveColumn(k.alan, sira++);
    }
}
