// A grid as a table for the file writers: its visible columns, computed ones too, in view order
// with their captions, kinds and formats; the rows its filter shows with the computed values; raw
// texts; and reading never moves the dataset's cursor.
#include "platform/export/GridTableSource.h"
#include "platform/RowSetSupport.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;
using xport::ColumnKind;

namespace {

// Each test starts from the same three rows and grid layout, so a filter or sort set in one test
// does not reach the other.
class GridTableSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of these fields is the order of the values in each row appended below.
        m.addField(u"ID"_s, FieldType::Integer);
        m.addField(u"KOD"_s, FieldType::String, 20);
        m.addField(u"UNVAN"_s, FieldType::String, 50);
        m.addField(u"BAKIYE"_s, FieldType::Float);
        m.addField(u"TARIH"_s, FieldType::DateTime);
        m.addField(u"AKTIF"_s, FieldType::Boolean);
        m.addField(u"GIZLI"_s, FieldType::String, 10);
        m.createDataSet();
        // The third row has a null amount, date, flag and last text, to show how nulls come out.
        dbtest::appendRows(m,
            {
                { 1, u"00017"_s, u"Işık Ltd."_s, 1250.5, QDate(2024, 3, 5).startOfDay(), true, u"x"_s },
                { 2, u"00018"_s, u"Çınar"_s, -3.0, QDateTime(QDate(2024, 1, 15), QTime(9, 5, 7)), false, u"y"_s },
                { 3, u"00019"_s, u"Öz; Şen"_s, QVariant(), QVariant(), QVariant(), QVariant() },
            });
        grid.setDataSet(&m);
        grid.model()->addComputedColumn(u"Hesap"_s, [](const db::DatasetModel& m, int row, const QVariant&) {
            return u"H-"_s + m.fieldValue(row, u"KOD"_s).toString();
        });
        // A running sum, shown as money.
        grid.model()->addComputedColumn(
            u"Kalan"_s,
            [](const db::DatasetModel& m, int row, const QVariant& above) {
                // above is this column's value in the row before; nothing there counts as 0, and
                // so does a null amount. For -3 followed by 1250.5 the column gives -3 and 1247.5.
                return above.toDouble() + m.fieldValue(row, u"BAKIYE"_s).toDouble();
            },
            true, u"###,###,##0.00"_s);
        grid.model()->addComputedColumn(u"Gizli hesap"_s, [](const db::DatasetModel&, int, const QVariant&) { return 0; });
        grid.setColumnVisible(u"Gizli hesap"_s, false);
        grid.setColumnVisible(u"GIZLI"_s, false);
        // Keeps ID out of the exported columns, while the filter and sort texts below can still
        // name it.
        grid.setColumnCustomizable(u"ID"_s, false);
        grid.setColumnCaption(u"UNVAN"_s, u"Ünvanı"_s);
        grid.setColumnDisplayFormat(u"BAKIYE"_s, u"###,###,##0.00"_s);
        grid.setColumnWidth(u"UNVAN"_s, 210);
        // The order matters: UNVAN goes to the front first, then Hesap lands right behind it and
        // pushes the others back.
        grid.moveColumn(u"UNVAN"_s, 0);
        grid.moveColumn(u"Hesap"_s, 1);
    }

    // Declared before the grid, so it is destroyed after the grid that refers to it.
    db::MemDataset m;
    ui::DataGrid grid;
};

} // namespace

TEST_F(GridTableSourceTest, VisibleFieldColumnsInViewOrderWithCaptionsKindsAndFormats)
{
    const xport::GridTableSource source(grid);
    QStringList captions;
    QList<ColumnKind> kinds;
    for (const xport::Column& c : source.columns()) {
        captions << c.caption;
        kinds << c.kind;
    }
    // Hidden and not customisable columns are left out; computed ones the grid shows are not.
    EXPECT_EQ(source.fields(),
        (QStringList { u"UNVAN"_s, u"Hesap"_s, u"KOD"_s, u"BAKIYE"_s, u"TARIH"_s, u"AKTIF"_s, u"Kalan"_s }));
    EXPECT_EQ(captions,
        (QStringList { u"Ünvanı"_s, u"Hesap"_s, u"KOD"_s, u"BAKIYE"_s, u"TARIH"_s, u"AKTIF"_s, u"Kalan"_s }));
    EXPECT_EQ(kinds,
        (QList<ColumnKind> { ColumnKind::Text, ColumnKind::Text, ColumnKind::Text, ColumnKind::Number,
            ColumnKind::Date, ColumnKind::Boolean, ColumnKind::Number }));
    // Positions count the exported columns from 0: 3 is BAKIYE, 6 is Kalan, 0 is UNVAN.
    EXPECT_EQ(source.columns()[3].displayFormat, u"###,###,##0.00"_s);
    EXPECT_EQ(source.columns()[6].displayFormat, u"###,###,##0.00"_s);
    EXPECT_EQ(source.columns()[0].width, 210);
}

TEST_F(GridTableSourceTest, RowsAsFilteredAndSortedTextsAsTheCsvWritesThemCursorStays)
{
    grid.setFilterText(u"ID < 3"_s);
    grid.setSortText(u"[ID] DESC"_s);
    // Puts the cursor on a known record before the source is built; the record number is compared
    // after the reading.
    m.moveTo(1);
    xport::GridTableSource source(grid);
    EXPECT_EQ(source.rowCount(), 2);
    QList<QStringList> rows;
    for (bool more = source.first(); more; more = source.next()) {
        QStringList r;
        for (int c = 0; c < int(source.columns().size()); ++c)
            r << source.text(c);
        rows << r;
    }
    // The running sum goes down the rows shown, in their order.
    EXPECT_EQ(rows,
        (QList<QStringList> {
            { u"Çınar"_s, u"H-00018"_s, u"00018"_s, u"-3"_s, u"15.01.2024 09:05:07"_s, u"False"_s, u"-3"_s },
            { u"Işık Ltd."_s, u"H-00017"_s, u"00017"_s, u"1250,5"_s, u"05.03.2024"_s, u"True"_s, u"1247,5"_s },
        }));
    // The loop has run off the end, so first() must be able to start again; next() then stands on
    // the row with ID 1.
    ASSERT_TRUE(source.first() && source.next());
    EXPECT_EQ(source.value(6), QVariant(1247.5)); // a number, for the workbook
    EXPECT_EQ(m.recNo(), 1);

    grid.setFilterText(u"ID = 3"_s);
    xport::GridTableSource empties(grid);
    ASSERT_TRUE(empties.first());
    // Columns 3 to 5 are the null amount, date and flag; a null flag does not read "False". Column
    // 6 is left out because the running sum of a null is 0, not empty.
    for (int c = 3; c < 6; ++c)
        EXPECT_TRUE(empties.text(c).isEmpty()) << c;
    EXPECT_FALSE(empties.next());
}
