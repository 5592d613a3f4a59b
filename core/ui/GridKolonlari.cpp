// The visible columns of a grid: see GridKolonlari.h.
#include "core/ui/GridKolonlari.h"

#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

void fnk_GridKolonlariniKur(ui::DataGrid* g, const QList<TGridKolonu>& kolonlar, int ilkSira)
{
    // Hiding everything first means a column shown by an earlier set-up does not survive unless
    // the table names it again.
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int sira = ilkSira;
    for (const TGridKolonu& k : kolonlar) {
        g->setColumnVisible(k.alan, true);
        g->setColumnCaption(k.alan, k.baslik);
        if (k.genislik > 0) {
            // A given width never cuts the column's caption.
            const db::DatasetModel* m = g->model();
            // A column may be a field or a computed one; when neither lookup finds it, the given
            // width is used unchanged.
            int c = m ? m->columnOfField(k.alan) : -1;
            if (m && c < 0)
                c = m->columnOfComputed(k.alan);
            // A width of 60 under a caption that needs 85 becomes 85.
            const int baslik = c >= 0 ? g->view()->horizontalHeader()->sectionSizeHint(c) : 0;
            g->setColumnWidth(k.alan, std::max(k.genislik, baslik));
        }
        // Starting at 1, three columns take positions 1, 2 and 3.
        g->moveColumn(k.alan, sira++);
    }
}

bool fnk_AlanRakamlariniGoster(ui::DataGrid* g, int kod, const QStringList& alanlar)
{
    const bool acik = fnk_EkranGorunur(kod);
    for (const QString& f : alanlar) {
        g->setColumnCustomizable(f, acik);
        g->setColumnVisible(f, acik);
    }
    return acik;
}
