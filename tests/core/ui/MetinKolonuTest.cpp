// A text column computed on a journal grid keeps its left-aligned drawing when the dataset's
// fields arrive after the column (lists that declare their fields at their first opening).
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(MetinKolonu, TheDelegateFollowsItsColumnWhenTheFieldsArriveLater)
{
    db::MemDataset d;
    ui::DataGrid g;
    g.setDataSet(&d);
    const QAbstractItemDelegate* islem = fnk_IslemTuruKolonuEkle(&g, u"İŞLEM TÜRÜ"_s);

    for (const QString& ad : { u"CARIHAREKETID"_s, u"ISLEMKODU"_s, u"ODEMEKODU"_s, u"HAREKETTURKODU"_s })
        d.addField(ad, db::FieldType::Integer);
    d.createDataSet();
    d.append();
    d.fieldByName(u"ISLEMKODU"_s)->setValue(0);
    d.fieldByName(u"HAREKETTURKODU"_s)->setValue(1);
    d.post();

    const int kolon = g.model()->columnOfComputed(u"İŞLEM TÜRÜ"_s);
    ASSERT_GT(kolon, 0);
    EXPECT_EQ(g.view()->itemDelegateForColumn(kolon), islem);
    for (int c = 0; c < g.model()->columnCount(); ++c)
        if (c != kolon)
            EXPECT_NE(g.view()->itemDelegateForColumn(c), islem) << c;
}

} // namespace
