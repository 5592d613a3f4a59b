// The visible columns of a grid from one table: only the named ones show, in the table's order,
// and a given width never cuts a caption.
#include "core/ui/GridKolonlari.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(GridKolonlari, NamedColumnsInOrderWidthsNeverCutTheCaption)
{
    db::MemDataset m;
    m.addField(u"KOD"_s, db::FieldType::String, 10);
    m.addField(u"TUTAR"_s, db::FieldType::Float);
    m.addField(u"GIZLI"_s, db::FieldType::String, 10);
    m.createDataSet();
    ui::DataGrid g;
    g.setDataSet(&m);
    fnk_GridKolonlariniKur(&g, { { u"TUTAR"_s, u"MEVCUT TUTAR"_s, 20 }, { u"KOD"_s, u"KODU"_s, 90 } });

    EXPECT_EQ(g.columnFields().mid(0, 2), (QStringList { u"TUTAR"_s, u"KOD"_s }));
    EXPECT_FALSE(g.columnVisible(u"GIZLI"_s));
    const QHeaderView* h = g.view()->horizontalHeader();
    EXPECT_GT(g.columnWidth(u"TUTAR"_s), h->fontMetrics().horizontalAdvance(u"MEVCUT TUTAR"_s));
    EXPECT_EQ(g.columnWidth(u"KOD"_s), 90); // wide enough already
}
