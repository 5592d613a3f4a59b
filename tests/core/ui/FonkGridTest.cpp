// The grid helpers of TFonk: layout files in the INI folder, the house behaviour, cell values,
// and the grid's filter and sorting handed to datasets.
#include "core/ProgramState.h"
#include "core/ui/FonkU.h"
#include "platform/RowSetSupport.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "support/ProgramFolderSupport.h"

#include <QDir>
#include <QFile>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;

namespace {

// Checks the static grid helpers of TFonk on a small in-memory dataset of three rows. Layouts are
// saved to and loaded from files in the INI folder, edit modes and skins are applied to the grid,
// and the grid's filter and sorting are passed on to other datasets. The grid and its dataset
// share the filter, so a test can see its effect in the record count. This function gives the
// fixture's dataset and the target datasets the same fields, without which a filter handed over
// would not fit.
void makeFields(db::MemDataset& m)
{
    m.addField(u"ID"_s, FieldType::Integer);
    m.addField(u"AD"_s, FieldType::String, 50);
    m.addField(u"TUTAR"_s, FieldType::Float);
    m.createDataSet();
}

class FonkGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeFields(m);
        // Row 2 has a null name and a null amount for the null tests. Row 3 carries the words IS
        // NULL as plain text, which a rewrite of the filter must leave alone.
        dbtest::appendRows(m, { { 1, u"Ali"_s, 5.0 }, { 2, QVariant(), QVariant() }, { 3, u"Veli IS NULL"_s, 7.5 } });
        grid.setObjectName(u"grdCari"_s);
        grid.setDataSet(&m);
    }
    QList<int> ids(const db::RowSet& rows) const
    {
        // Reads column 0, the ID, in the rows' present order, so the list shows filtering and
        // sorting at once.
        QList<int> r;
        for (int i = 0; i < rows.recordCount(); ++i)
            r << rows.valueAt(i, 0).toInt();
        return r;
    }

    ProgramFolder folder { false };
    db::MemDataset m;
    ui::DataGrid grid;
};

} // namespace

TEST_F(FonkGridTest, TheFirstLoadStoresTheDesignLayoutAndSortingIsClearedAfterwards)
{
    // With the folder gone there is no layout to load, so the first load has to create both the
    // folder and the file.
    QDir(AktifDizin.dir_iniFile).removeRecursively();
    const QString file = AktifDizin.dir_iniFile + u"frmCari_grdCari.ini"_s;
    grid.setColumnWidth(u"AD"_s, 180);
    grid.setSortText(u"[AD] DESC"_s);
    EXPECT_TRUE(TFonk::CxIniKaydetYukle(&grid, u"frmCari_grdCari.ini"_s, u"YUKLE"_s).isEmpty());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(grid.columnWidth(u"AD"_s), 180);
    EXPECT_TRUE(grid.sortText().isEmpty());
    // Sorting has to go from the dataset as well as from the grid, or the rows would stay in the
    // old order.
    EXPECT_TRUE(m.sort().isEmpty());

    grid.setColumnWidth(u"AD"_s, 90);
    grid.moveColumn(u"TUTAR"_s, 0);
    TFonk::CxIniKaydetYukle(&grid, u"frmCari_grdCari.ini"_s, u"KAYDET"_s);
    // Changed after saving, so that the values 90 and first place seen further down can have come
    // from the file alone.
    grid.setColumnWidth(u"AD"_s, 300);
    grid.moveColumn(u"TUTAR"_s, 2);
    TFonk::CxIniKaydetYukle(&grid, u"frmCari_grdCari.ini"_s, u"BASKA"_s); // neither
    EXPECT_EQ(grid.columnWidth(u"AD"_s), 300);
    TFonk::CxIniKaydetYukle(&grid, u"frmCari_grdCari.ini"_s, u"YUKLE"_s);
    EXPECT_EQ(grid.columnWidth(u"AD"_s), 90);
    EXPECT_EQ(grid.columnFields().first(), u"TUTAR"_s);

    // A file that cannot be written is no error for the form.
    QFile blocker(AktifDizin.dir_iniFile + u"engel"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(TFonk::CxIniKaydetYukle(&grid, u"engel/grid.ini"_s, u"KAYDET"_s).isEmpty());
    EXPECT_TRUE(grid.sortText().isEmpty());
}

TEST_F(FonkGridTest, HouseBehaviourByOperationAndTheFilterSwitchedOff)
{
    const struct {
        tfIslemTuru islem;
        ui::GridEditMode mode;
    } cases[] = {
        { itDefault, ui::GridEditMode::Default },
        { itSaltOkunur, ui::GridEditMode::ReadOnly },
        { itDuzeltEkle, ui::GridEditMode::EditAppend },
        { itSadeceDuzelt, ui::GridEditMode::EditOnly },
    };
    for (const auto& c : cases) {
        // Set anew in each turn, because CxDuzenleme switched the filter off in the turn before;
        // the count of 2 proves that it is on again.
        grid.setFilterText(u"ID > 1"_s);
        ASSERT_EQ(m.recordCount(), 2);
        TFonk::CxDuzenleme(&grid, c.islem);
        EXPECT_EQ(grid.editMode(), c.mode);
        EXPECT_FALSE(grid.filterEnabled());
        EXPECT_EQ(m.recordCount(), 3);
    }
}

TEST_F(FonkGridTest, SkinIsGivenOnlyToAGridWithoutOne)
{
    TFonk::fnk_CxGridSkin(&grid, u"x"_s);
    EXPECT_TRUE(grid.styleSheet().contains(u"QWidget#footer"_s));
    grid.setStyleSheet(u"QTableView { color: red; }"_s);
    // The grid now has a style sheet of its own, and the call must not replace it.
    TFonk::fnk_CxGridSkin(&grid, {});
    EXPECT_EQ(grid.styleSheet(), u"QTableView { color: red; }"_s);
}

TEST_F(FonkGridTest, CellValueOfAnEmptyCellIsZero)
{
    EXPECT_EQ(TFonk::fnk_CxCol_Value(u"AD"_s, &grid, 0), QVariant(u"Ali"_s));
    // The answer is the number 0 for a text column too, and for a missing grid, so callers need
    // not test for null.
    EXPECT_EQ(TFonk::fnk_CxCol_Value(u"TUTAR"_s, &grid, 1), QVariant(0));
    EXPECT_EQ(TFonk::fnk_CxCol_Value(u"AD"_s, &grid, 1), QVariant(0));
    EXPECT_EQ(TFonk::fnk_CxCol_Value(u"TUTAR"_s, nullptr, 0), QVariant(0));
}

TEST_F(FonkGridTest, FilterToAQueryInTheQueryFormWithTheGridsSorting)
{
    db::MemDataset report;
    makeFields(report);
    dbtest::appendRows(report, { { 1, u"Ali"_s, 5.0 }, { 2, QVariant(), QVariant() }, { 3, u"Veli IS NULL"_s, 7.5 } });
    // The null tests are rewritten to <>NULL and =NULL, but not inside the quoted text. Row 1
    // fails because its amount is set and its name differs, row 2 because its name is null; row 3
    // passes through the quoted name.
    grid.setFilterText(u"[AD] IS NOT NULL AND (TUTAR IS NULL OR AD = 'Veli IS NULL')"_s);
    grid.setSortText(u"[ID] DESC"_s);
    const QString want = u"[AD] <>NULL AND (TUTAR =NULL OR AD = 'Veli IS NULL')"_s;

    EXPECT_EQ(TFonk::cxFilterToADOQuery(&grid, &report, true, u"yok sayılır"_s), want);
    EXPECT_EQ(report.gridFilter(), want);
    EXPECT_EQ(report.sort(), u"[ID] DESC"_s);
    EXPECT_EQ(ids(report), QList<int> { 3 });

    // The grid's own dataset already filters; it takes the sorting only.
    const QString ownBefore = m.gridFilter();
    EXPECT_EQ(TFonk::cxFilterToADOQuery(&grid, &m, true, {}), want);
    EXPECT_EQ(m.gridFilter(), ownBefore);
    EXPECT_EQ(m.sort(), u"[ID] DESC"_s);

    // With false the target's filter is removed and an empty text comes back.
    EXPECT_TRUE(TFonk::cxFilterToADOQuery(&grid, &report, false, {}).isEmpty());
    EXPECT_TRUE(report.gridFilter().isEmpty());
    EXPECT_EQ(report.recordCount(), 3);
    EXPECT_TRUE(TFonk::cxFilterToADOQuery(&grid, &m, false, {}).isEmpty());
    EXPECT_EQ(ids(m), QList<int> { 3 }); // the grid keeps showing what it filtered

    grid.setFilterEnabled(false); // a filter switched off hands nothing on
    EXPECT_TRUE(TFonk::cxFilterToADOQuery(&grid, &report, true, {}).isEmpty());
    EXPECT_EQ(report.recordCount(), 3);
}

TEST_F(FonkGridTest, FilterToADataSourceLeavesItsSorting)
{
    db::MemDataset other;
    makeFields(other);
    dbtest::appendRows(other, { { 1, u"Ali"_s, 5.0 }, { 2, u"Ayşe"_s, 1.0 } });
    other.setSort(u"TUTAR"_s);
    grid.setSortText(u"[ID] DESC"_s);
    // The lower-case value matches "Ali", so the comparison ignores case.
    grid.setColumnCondition({ u"AD"_s, { u"ali"_s }, false, {} });
    EXPECT_EQ(TFonk::cxFilterToDataSource(&grid, &other, true, {}), u"[AD] = 'ali'"_s);
    EXPECT_EQ(ids(other), QList<int> { 1 });
    EXPECT_EQ(other.sort(), u"TUTAR"_s);
    EXPECT_TRUE(TFonk::cxFilterToDataSource(&grid, &other, false, {}).isEmpty());
    // With the filter gone the dataset's own order by TUTAR shows again: 1.0 (ID 2) before 5.0 (ID
    // 1).
    EXPECT_EQ(ids(other), (QList<int> { 2, 1 }));
}
