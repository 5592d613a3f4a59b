// The program's grid over an in-memory table: the find panel, footer summaries, column filter,
// sorting, layout file, editing modes and column editors, driven without a user.
#include "platform/ui/DataGrid.h"
#include "core/ui/Dialogs.h"
#include "platform/RowSetSupport.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/JetDate.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/GridFind.h"
#include "platform/ui/GridView.h"
#include "platform/util/IniFile.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;
using db::RowSet;
using ui::DataGrid;
using ui::GridEditMode;

namespace {

// Two decimals are fixed and a third appears only when the value has one, so 1250.5 shows as
// 1.250,50 in the Turkish number style the tests expect.
const QString kAmount = u"###,###,##0.00#"_s;

// Gives the start of the day in local time, so the value carries no time of day; the date cells
// and filter literals below then show the date alone.
QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

// The dataset is declared before the grid, so C++ destroys the grid first and the dataset is still
// alive when the grid lets go of it. The lifetime test further down covers the reverse order.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.addField(u"ID"_s, FieldType::Integer);
        m.addField(u"AD"_s, FieldType::String, 50);
        m.addField(u"TUTAR"_s, FieldType::Float);
        m.addField(u"TARIH"_s, FieldType::DateTime);
        m.addField(u"AKTIF"_s, FieldType::Boolean);
        m.addField(u"GRUP"_s, FieldType::String, 10);
        m.addField(u"NOTLAR"_s, FieldType::String, 50);
        m.createDataSet();
        // The gaps matter to many tests: row 4 has neither amount nor group, row 3 has no date,
        // and only row 1 has a note. The three amounts add up to 1359.75, the total the footer
        // test starts from.
        dbtest::appendRows(m,
            {
                { 1, u"İstanbul Şube"_s, 1250.5, day(2024, 3, 5), true, u"A"_s, u"gizli not"_s },
                { 2, u"IŞIK Yapı"_s, 99.0, day(2024, 1, 15), false, u"B"_s, QVariant() },
                { 3, u"Ankara Depo"_s, 10.25, QVariant(), true, u"A"_s, QVariant() },
                { 4, u"çiçekçi"_s, QVariant(), day(2023, 12, 31), false, QVariant(), QVariant() },
            });
        m.first();
        // The object name doubles as the section name in the layout file, which the layout test
        // looks up as "grdListe".
        grid.setObjectName(u"grdListe"_s);
        grid.setDataSet(&m);
        grid.setColumnDisplayFormat(u"TUTAR"_s, kAmount);
        grid.setColumnVisible(u"NOTLAR"_s, false);
        grid.resize(700, 400);
    }

    // Reads the dataset itself, not the grid, so the result shows the filter and the sort order
    // that really reached it. It relies on ID being field 0 of the dataset; moving grid columns
    // does not affect it.
    QList<int> ids() const
    {
        QList<int> r;
        for (int i = 0; i < m.recordCount(); ++i)
            r << m.valueAt(i, 0).toInt();
        return r;
    }
    QTableView* view() const { return grid.view(); }
    // Returns the model column, which stays the same when the user moves columns. Where the
    // position on screen matters, tests convert it through the horizontal header.
    int column(const QString& field) const { return grid.model()->columnOfField(field); }

    db::MemDataset m;
    DataGrid grid;
};

} // namespace

TEST_F(DataGridTest, FindMatchesWhatTheCellsShowTurkishCaseInsensitive)
{
    // Each search replaces the one before, and the last, empty one brings all four rows back.
    // "1250" finds nothing because the cell reads 1.250,50, with a separator inside the digits,
    // and "isik" finds nothing because Ş and S stay different letters.
    const struct {
        QString text;
        QList<int> ids;
    } cases[] = {
        { u"ISTANBUL"_s, { 1 } }, // İ and I are one letter
        { u"ıstanbul"_s, { 1 } },
        { u"işık"_s, { 2 } }, // ş folds to Ş, not to s
        { u"isik"_s, {} },
        { u"ÇİÇEK"_s, { 4 } },
        { u"1.250"_s, { 1 } }, // the formatted number, not 1250.5
        { u"1250"_s, {} },
        { u"10,25"_s, { 3 } },
        { u"05.03.2024"_s, { 1 } }, // dates as "dd.MM.yyyy"
        { u".12.2023"_s, { 4 } },
        { u"gizli"_s, {} }, // only in a hidden column
        { u"true"_s, {} }, // a check box has no text
        { u""_s, { 1, 2, 3, 4 } },
    };
    for (const auto& c : cases) {
        grid.setFindText(c.text);
        EXPECT_EQ(ids(), c.ids) << c.text.toStdString();
        // The search filters the dataset, so the view's model has to end up with the same number
        // of rows.
        EXPECT_EQ(grid.model()->rowCount(), c.ids.size()) << c.text.toStdString();
    }

    grid.setColumnVisible(u"NOTLAR"_s, true); // a column made visible takes part at once
    grid.setFindText(u"GİZLİ"_s);
    EXPECT_EQ(ids(), QList<int> { 1 });
}

// The filter here belongs to the program, not to the grid. Opening and closing the panel or
// setting an empty search when none is active must not clear it, so row 3 has to stay hidden.
TEST_F(DataGridTest, ACallersFilterStaysUntilTheGridSearches)
{
    m.setFilter([](const db::RowRef& r) { return r.value(u"ID"_s).toInt() != 3; });
    grid.setFindPanelVisible(true);
    grid.setFindPanelVisible(false);
    grid.setFindText({});
    EXPECT_EQ(ids(), (QList<int> { 1, 2, 4 }));
}

TEST_F(DataGridTest, FindPanelWaitsForTypingAndEscClosesAndClears)
{
    grid.show();
    grid.activateWindow();
    // Keyboard focus is only given inside an active window, so the shortcut below depends on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(grid.findPanelVisible());
    auto* edit = grid.findChild<QLineEdit*>(u"edtFind"_s);
    ASSERT_TRUE(edit);
    QTest::keyClicks(edit, u"ank"_s);
    EXPECT_EQ(m.recordCount(), 4); // not yet: the timer restarts with each key
    // Waiting runs the event loop, which lets the timer fire. The 3000 ms is only an upper limit
    // for slow machines, not the expected delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.recordCount() == 1; }, 3000));
    EXPECT_EQ(grid.findText(), u"ank"_s);

    // No event loop runs between this key and the checks, so closing the panel has to clear the
    // search at once rather than through the typing timer.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(grid.findPanelVisible());
    EXPECT_TRUE(grid.findText().isEmpty());
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(m.recordCount(), 4);
}

TEST_F(DataGridTest, FindSearchesAColumnEditorsDescriptionNotTheStoredValue)
{
    ui::ComboColumnEditor kinds;
    kinds.setItems({ { u"Peşin"_s, 1 }, { u"Vadeli"_s, 2 } });
    // The grid is given the address of a local editor. The test keeps ownership, and the editor
    // goes out of scope at the end of the test body, before the fixture destroys the grid.
    grid.setColumnEditor(u"ID"_s, &kinds);
    // Amounts and dates contain the digits searched for below, such as the 4 in 05.03.2024, and
    // would match on their own. Hiding both columns leaves ID as the only visible source of
    // digits.
    grid.setColumnVisible(u"TUTAR"_s, false);
    grid.setColumnVisible(u"TARIH"_s, false);
    grid.setFindText(u"PEŞ"_s);
    EXPECT_EQ(ids(), QList<int> { 1 });
    grid.setFindText(u"4"_s); // no description: the cell shows 4
    EXPECT_EQ(ids(), QList<int> { 4 });
    grid.setFindText(u"1"_s); // ID 1 shows "Peşin"
    EXPECT_EQ(ids(), QList<int> {});
}

// dayNumberText turns a day number straight into text, and this test ties it to the longer route
// through fromJetDate and displayText. If one of the two changes its date format, the other has to
// follow.
TEST(GridFindText, DayNumbersReadAsTheGridShowsDates)
{
    // The fractions sit where rounding decides the text: 45356.999999999 is about 0.09 ms short of
    // the next whole day, and 45356.0000001 is about 9 ms past one. Zero and a negative number are
    // included as well.
    for (double v : { 45356.0, 45356.5, 45356.999999999, -1.25, 0.0, 2958465.0, 45356.0000001 })
        EXPECT_EQ(ui::dayNumberText(v), ui::displayText(fromJetDate(v))) << v;
    // A number far too large for a date gives empty text instead of a wrong date.
    EXPECT_TRUE(ui::dayNumberText(1e9).isEmpty());
}

TEST_F(DataGridTest, FooterSummariesFollowTheRowsShown)
{
    grid.setFooterVisible(true);
    grid.setFooterSummary(u"TUTAR"_s, ui::FooterSummary::Sum);
    grid.setFooterSummary(u"ID"_s, ui::FooterSummary::Count);
    grid.setFooterSummary(u"TARIH"_s, ui::FooterSummary::Max);
    grid.setFooterSummary(u"AD"_s, ui::FooterSummary::Min);
    // 1250.5 + 99 + 10.25; the row without an amount adds nothing.
    EXPECT_DOUBLE_EQ(grid.footerValue(u"TUTAR"_s).toDouble(), 1359.75);
    // The footer text takes the column's own display format unless the summary is given another
    // one.
    EXPECT_EQ(grid.footerText(u"TUTAR"_s), u"1.359,75"_s);
    EXPECT_EQ(grid.footerText(u"ID"_s), u"4"_s);
    EXPECT_EQ(grid.footerText(u"TARIH"_s), u"05.03.2024"_s);
    EXPECT_EQ(grid.footerText(u"AD"_s), u"Ankara Depo"_s);
    // A column with no summary set gives a null value, not zero.
    EXPECT_TRUE(grid.footerValue(u"GRUP"_s).isNull());

    // Only row 4 drops out, and it has no amount, so the sum stays the same while the number of
    // rows goes from four to three.
    grid.setFindText(u"a"_s); // İstanbul, IŞIK Yapı, Ankara
    EXPECT_DOUBLE_EQ(grid.footerValue(u"TUTAR"_s).toDouble(), 1359.75);
    // A condition holds the field, the accepted values, whether null is accepted too, and a text
    // to look for. It works together with the search still active: rows 1 and 3 remain, giving
    // 1250.5 + 10.25 = 1260.75.
    grid.setColumnCondition({ u"GRUP"_s, { u"A"_s }, false, {} });
    EXPECT_EQ(grid.footerText(u"TUTAR"_s), u"1.260,75"_s);
    EXPECT_EQ(grid.footerText(u"ID"_s), u"2"_s);

    // Under the filter the first row is ID 1, so its amount goes from 1250.5 to 50 and the sum
    // becomes 50 + 10.25 = 60.25.
    m.first(); // an edit shows in the sum once it is in the row
    m.edit();
    m.fieldByName(u"TUTAR"_s)->setValue(50.0);
    ASSERT_TRUE(m.post());
    EXPECT_EQ(grid.footerText(u"TUTAR"_s), u"60,25"_s);

    // A format passed with the summary replaces the column's for the footer only: 60.25 / 2 =
    // 30.125, shown with one decimal as 30,1.
    grid.setFooterSummary(u"TUTAR"_s, ui::FooterSummary::Average, u"0.0"_s);
    EXPECT_EQ(grid.footerText(u"TUTAR"_s), u"30,1"_s);
}

// Nulls count neither as zero nor as a row. Of the five values three are real, so the count is 3
// and the average is 9 / 3 = 3, not 9 / 5.
TEST(GridSummary, EmptyValuesAreLeftOut)
{
    const QVariantList values { 3.0, QVariant(), 1.5, QVariant(), 4.5 };
    const struct {
        ui::FooterSummary kind;
        QVariant want;
    } cases[] = {
        { ui::FooterSummary::Sum, 9.0 },
        { ui::FooterSummary::Count, qint64(3) },
        { ui::FooterSummary::Average, 3.0 },
        { ui::FooterSummary::Min, 1.5 },
        { ui::FooterSummary::Max, 4.5 },
    };
    for (const auto& c : cases) {
        ui::SummaryAccumulator acc(c.kind);
        for (const QVariant& v : values)
            acc.add(v);
        EXPECT_EQ(acc.result(), c.want) << int(c.kind);
        // With no values added, sum and count still give a result, while average, minimum and
        // maximum have nothing to report and give null.
        EXPECT_EQ(ui::SummaryAccumulator(c.kind).result().isNull(),
            c.kind != ui::FooterSummary::Sum && c.kind != ui::FooterSummary::Count);
    }
}

TEST_F(DataGridTest, HeaderClicksSortTheDatasetComputedColumnsNever)
{
    // The lambda adds the row's amount to prev, which makes the column a running total. No dataset
    // field stands behind it, so the dataset cannot sort by it.
    const int computed = grid.model()->addComputedColumn(
        u"Bakiye"_s,
        [](const db::DatasetModel& model, int row, const QVariant& prev) {
            return prev.toDouble() + model.fieldValue(row, u"TUTAR"_s).toDouble();
        },
        true);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = view()->horizontalHeader();
    // Ten pixels into the section keeps the press off its edge, where a header takes it as the
    // start of a resize. The event goes to the header's viewport because the position is in
    // viewport coordinates.
    auto click = [&](int logical, Qt::KeyboardModifiers mods = {}) {
        const int x = header->sectionViewportPosition(logical) + 10;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, mods, QPoint(x, header->height() / 2));
    };

    // The first plain click sorts ascending and the second on the same column reverses it. An
    // empty amount sorts below every number, so row 4 comes first here and last after the second
    // click.
    click(column(u"TUTAR"_s));
    EXPECT_EQ(grid.sortText(), u"[TUTAR] ASC"_s);
    EXPECT_EQ(ids(), (QList<int> { 4, 3, 2, 1 }));
    click(column(u"TUTAR"_s));
    EXPECT_EQ(grid.sortText(), u"[TUTAR] DESC"_s);
    EXPECT_EQ(ids(), (QList<int> { 1, 2, 3, 4 }));
    // A plain click on another column replaces the whole sort. With Shift a column is added behind
    // the present ones, and a second Shift click reverses only that column.
    click(column(u"GRUP"_s));
    click(column(u"ID"_s), Qt::ShiftModifier);
    click(column(u"ID"_s), Qt::ShiftModifier);
    EXPECT_EQ(grid.sortText(), u"[GRUP] ASC,[ID] DESC"_s);
    // The empty group comes first (4), then group A with the IDs descending (3, 1), then group B
    // (2).
    EXPECT_EQ(ids(), (QList<int> { 4, 3, 1, 2 }));
    // Ctrl takes one column out of the sort and leaves the others as they were.
    click(column(u"GRUP"_s), Qt::ControlModifier);
    EXPECT_EQ(grid.sortText(), u"[ID] DESC"_s);

    // Clicking the computed column must leave the present sort alone, neither adding to it nor
    // clearing it.
    click(computed);
    EXPECT_EQ(grid.sortText(), u"[ID] DESC"_s);
    // The entry for the computed column is dropped and the rest is applied. Field names are
    // matched without regard to case, but the text keeps the spelling it was given, so "[ad]"
    // comes back in small letters.
    grid.setSortText(u"[Bakiye] DESC, [ad] ASC"_s);
    EXPECT_EQ(grid.sortText(), u"[ad] ASC"_s);
    EXPECT_EQ(ids(), (QList<int> { 3, 4, 1, 2 })); // Ankara, çiçekçi, İstanbul (İS < IŞ), IŞIK
    grid.clearSorting();
    EXPECT_TRUE(grid.sortText().isEmpty());
    // Clearing has to reach the dataset's own sort as well as the grid's record of it.
    EXPECT_TRUE(m.sort().isEmpty());
}

// Changes every kind of setting the layout holds, saves it, and restores it into a second grid
// over another dataset with the same fields. The last part covers sections and files that do not
// exist and a path that cannot be written.
TEST_F(DataGridTest, LayoutComesBackInAnotherGrid)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"liste.ini"_s);
    // A named column is stored under this name instead of its field name, so the second grid has
    // to set the same name before it restores.
    grid.setColumnName(u"TUTAR"_s, u"colTutar"_s);
    // A column that is not customizable is left out of the file altogether, and restoring does not
    // move it.
    grid.setColumnCustomizable(u"ID"_s, false);
    // Positions count from 0 and are applied one after the other: TUTAR goes to the front and
    // pushes ID to 1, then GRUP goes to 2 and pushes AD to 3.
    grid.moveColumn(u"TUTAR"_s, 0);
    grid.moveColumn(u"GRUP"_s, 2);
    grid.setColumnWidth(u"AD"_s, 211);
    grid.setColumnVisible(u"TARIH"_s, false);
    grid.setColumnVisible(u"NOTLAR"_s, true);
    grid.setSortText(u"[GRUP] DESC,[AD] ASC"_s);
    const QStringList order = grid.columnFields();
    ASSERT_EQ(order, (QStringList { u"TUTAR"_s, u"ID"_s, u"GRUP"_s, u"AD"_s, u"TARIH"_s, u"AKTIF"_s, u"NOTLAR"_s }));
    ASSERT_TRUE(grid.saveLayout(file));

    const IniFile ini(file);
    // Seven columns without ID leave six keys, so the sort order has no key of its own in this
    // section.
    EXPECT_EQ(ini.keys(u"grdListe"_s).size(), 6);
    EXPECT_TRUE(ini.valueExists(u"grdListe"_s, u"colTutar"_s));
    EXPECT_FALSE(ini.valueExists(u"grdListe"_s, u"ID"_s));

    db::MemDataset other; // the same fields, opened in another form
    for (const auto& f : m.fields())
        other.addField(f->fieldName(), f->dataType(), f->size());
    other.createDataSet();
    dbtest::appendRows(
        other, { { 1, u"b"_s, 1.0, QVariant(), false, u"X"_s }, { 2, u"a"_s, 2.0, QVariant(), false, u"X"_s } });
    DataGrid again;
    // The section name, the column name and the customizable flag come from the program, not from
    // the file. They have to be set before restoreLayout, which uses them to find the entries and
    // to skip ID.
    again.setObjectName(u"grdListe"_s);
    again.setDataSet(&other);
    again.setColumnName(u"TUTAR"_s, u"colTutar"_s);
    again.setColumnCustomizable(u"ID"_s, false);
    ASSERT_TRUE(again.restoreLayout(file));
    // The column left out of customisation keeps its own place.
    EXPECT_EQ(again.columnFields(),
        (QStringList { u"ID"_s, u"TUTAR"_s, u"GRUP"_s, u"AD"_s, u"TARIH"_s, u"AKTIF"_s, u"NOTLAR"_s }));
    EXPECT_EQ(again.columnWidth(u"AD"_s), 211);
    EXPECT_FALSE(again.columnVisible(u"TARIH"_s));
    EXPECT_TRUE(again.columnVisible(u"NOTLAR"_s));
    EXPECT_EQ(again.sortText(), u"[GRUP] DESC,[AD] ASC"_s);
    // The restored sort is applied to the dataset, not just remembered: both rows are in group X,
    // so AD decides and "a", which is ID 2, comes first.
    EXPECT_EQ(other.valueAt(0, 0).toInt(), 2);

    // Another section, or a missing file, restores nothing.
    DataGrid fresh;
    fresh.setColumnDisplayFormat(u"TUTAR"_s, kAmount); // settings may come before the dataset
    fresh.setDataSet(&other);
    // This grid shares the dataset that the restored grid has sorted, so row 0 is ID 2 with the
    // amount 2.0.
    EXPECT_EQ(fresh.displayText(0, u"TUTAR"_s), u"2,00"_s);
    const QStringList design = fresh.columnFields();
    // Having nothing to restore counts as success, so a first start without a layout file is not
    // an error. The columns must stay as they were.
    EXPECT_TRUE(fresh.restoreLayout(file, u"baska"_s));
    EXPECT_TRUE(fresh.restoreLayout(dir.filePath(u"yok.ini"_s)));
    EXPECT_EQ(fresh.columnFields(), design);
    QFile blocker(dir.filePath(u"engel"_s)); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of the path is a plain file, so no folder can be there and saving has to return
    // false.
    EXPECT_FALSE(grid.saveLayout(dir.filePath(u"engel/liste.ini"_s)));
}

// The grid's settings are tied to field names. When the dataset gets other fields, columns whose
// name is still there keep caption, width, place, visibility and format; the others go.
TEST_F(DataGridTest, ColumnsAreRemadeByFieldNameWhenTheFieldsChange)
{
    grid.setColumnCaption(u"AD"_s, u"Ünvan"_s);
    grid.setColumnWidth(u"TUTAR"_s, 144);
    grid.moveColumn(u"TUTAR"_s, 0);
    // The search is left active across the change, and the single row counted at the end shows
    // that it was applied to the new rows.
    grid.setFindText(u"ankara"_s);

    // The dataset is closed before its fields are replaced, and createDataSet opens it again with
    // the new ones.
    m.close();
    m.clearFields();
    m.addField(u"KOD"_s, FieldType::String, 10);
    m.addField(u"AD"_s, FieldType::String, 50);
    m.addField(u"NOTLAR"_s, FieldType::String, 50);
    m.addField(u"TUTAR"_s, FieldType::Float);
    m.createDataSet();
    dbtest::appendRows(m, { { u"K1"_s, u"Ankara"_s, u"x"_s, 5.0 }, { u"K2"_s, u"İzmir"_s, u"y"_s, 7.0 } });
    QCoreApplication::processEvents(); // the find takes the new fields after the reset

    // KOD is the first field of the dataset but the last column, because TUTAR, AD and NOTLAR keep
    // the order they had on the grid.
    EXPECT_EQ(grid.columnFields(), (QStringList { u"TUTAR"_s, u"AD"_s, u"NOTLAR"_s, u"KOD"_s })); // new ones last
    EXPECT_EQ(grid.columnCaption(u"AD"_s), u"Ünvan"_s);
    EXPECT_EQ(grid.columnWidth(u"TUTAR"_s), 144);
    EXPECT_FALSE(grid.columnVisible(u"NOTLAR"_s));
    EXPECT_EQ(m.recordCount(), 1);
    EXPECT_EQ(grid.displayText(0, u"TUTAR"_s), u"5,00"_s);
}

// A form's dataset member goes before the grid among its child widgets: the grid must let go.
TEST(DataGridLifetime, ADatasetDestroyedFirstLeavesAnEmptyGrid)
{
    DataGrid grid;
    grid.resize(400, 200);
    // On the heap so that it can be destroyed while the grid still lives; a local declared after
    // the grid would only go at the end of the test.
    auto* ds = new db::MemDataset;
    ds->addField(u"AD"_s, FieldType::String, 20);
    ds->createDataSet();
    dbtest::appendRows(*ds, { { u"Ankara"_s }, { u"İzmir"_s } });
    grid.setDataSet(ds);
    // A search is active when the dataset dies, so the grid also has a filter on it at that
    // moment.
    grid.setFindText(u"ank"_s);
    delete ds;

    EXPECT_EQ(grid.dataSet(), nullptr);
    EXPECT_EQ(grid.model(), nullptr);
    EXPECT_TRUE(grid.columnFields().isEmpty());
    grid.grab(); // paints without reading the dead rows
    // Declared after the grid, so it is destroyed before it at the end of the scope. The same
    // order is run through once more, this time without a delete.
    db::MemDataset next;
    next.addField(u"AD"_s, FieldType::String, 20);
    next.createDataSet();
    grid.setDataSet(&next);
    EXPECT_EQ(grid.columnFields(), QStringList { u"AD"_s });
}

TEST_F(DataGridTest, EditModesSetEditingAndSelection)
{
    // The two indexes are taken once and asked again in every mode. flags() goes to the model on
    // each call, so it shows the mode in force at that moment.
    const QModelIndex text = grid.model()->index(0, column(u"AD"_s));
    const QModelIndex check = grid.model()->index(0, column(u"AKTIF"_s));
    const struct {
        GridEditMode mode;
        bool editable;
        QAbstractItemView::SelectionBehavior selection;
    } cases[] = {
        { GridEditMode::Default, false, QAbstractItemView::SelectItems },
        { GridEditMode::ReadOnly, false, QAbstractItemView::SelectRows },
        { GridEditMode::EditAppend, true, QAbstractItemView::SelectItems },
        { GridEditMode::EditOnly, true, QAbstractItemView::SelectItems },
    };
    for (const auto& c : cases) {
        grid.setEditMode(c.mode);
        EXPECT_EQ(view()->editTriggers() != QAbstractItemView::NoEditTriggers, c.editable) << int(c.mode);
        // With this trigger every move to a cell would open its editor, and the arrow keys would
        // no longer simply move through the grid.
        EXPECT_FALSE(view()->editTriggers() & QAbstractItemView::CurrentChanged); // no immediate editor
        EXPECT_EQ(bool(text.flags() & Qt::ItemIsEditable), c.editable) << int(c.mode);
        EXPECT_EQ(bool(check.flags() & Qt::ItemIsUserCheckable), c.editable) << int(c.mode);
        EXPECT_EQ(view()->selectionBehavior(), c.selection) << int(c.mode);
    }
    // The loop ends in EditOnly, so the grid itself is editable here and only the column's own
    // flag can make the cell read-only.
    grid.setColumnReadOnly(u"AD"_s, true);
    EXPECT_FALSE(text.flags() & Qt::ItemIsEditable);
    EXPECT_EQ(view()->verticalHeader()->width(), 15);
    EXPECT_EQ(view()->verticalHeader()->defaultSectionSize(), 25);
    EXPECT_GE(view()->horizontalHeader()->sizeHint().height(), 35);
}

// A number error in a cell names the column by its caption on the grid.
TEST_F(DataGridTest, ANumberErrorNamesTheColumnsCaption)
{
    grid.setEditMode(GridEditMode::EditOnly);
    grid.setColumnCaption(u"TUTAR"_s, u"2. MİKTAR"_s);
    // Has to exist before the bad value is set: it collects the message raised by setData, so the
    // test can read it and no user has to close a dialog.
    Dialogs::ScriptedAnswers script;
    EXPECT_FALSE(grid.model()->setData(grid.model()->index(0, column(u"TUTAR"_s)), u"1,2x"_s, Qt::EditRole));
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(script.texts()[0], u"'1,2x' geçerli bir sayı değil (2. MİKTAR)"_s);
    // The refused text must not reach the row. Field 2 of the dataset is TUTAR, which keeps its
    // old amount.
    EXPECT_DOUBLE_EQ(m.valueAt(0, 2).toDouble(), 1250.5);
}

TEST_F(DataGridTest, DownOnTheLastRowAppendsAndAnUntouchedNewRowGoes)
{
    grid.setEditMode(GridEditMode::EditAppend);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    view()->setFocus();
    // Rows count from 0, so row 3 is the last of the four and Down has no row left to go to.
    view()->setCurrentIndex(grid.model()->index(3, column(u"AD"_s)));
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(m.state(), RowSet::State::Insert);
    // The model counts the new row while it is still being filled in. The dataset's recordCount
    // does not, which is why it reads 5 further down with a sixth row pending.
    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(view()->currentIndex().row(), 4);
    EXPECT_EQ(view()->currentIndex().column(), column(u"AD"_s)); // the column is kept
    QTest::keyClick(view(), Qt::Key_Down); // an untouched new row is not followed by another
    EXPECT_EQ(grid.model()->rowCount(), 5);
    // Leaving a new row that nobody filled in cancels it, so no empty record stays behind.
    QTest::keyClick(view(), Qt::Key_Up);
    EXPECT_EQ(m.state(), RowSet::State::Browse);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(m.recordCount(), 4);

    QTest::keyClick(view(), Qt::Key_Insert);
    ASSERT_EQ(m.state(), RowSet::State::Insert);
    // Setting the field directly is enough to count as filled in; no cell editor is needed.
    m.fieldByName(u"AD"_s)->setValue(u"Yeni"_s);
    QTest::keyClick(view(), Qt::Key_Down); // a filled one posts and another follows
    EXPECT_EQ(m.recordCount(), 5);
    EXPECT_EQ(m.state(), RowSet::State::Insert);
    // Escape drops only the pending row. The one posted by the Down key before it stays, so five
    // rows are left.
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_EQ(m.state(), RowSet::State::Browse);
    EXPECT_EQ(grid.model()->rowCount(), 5);

    // EditOnly allows changes but no new rows: on the last row, now row 4, neither Down nor Insert
    // may start one.
    grid.setEditMode(GridEditMode::EditOnly);
    view()->setCurrentIndex(grid.model()->index(4, 1));
    QTest::keyClick(view(), Qt::Key_Down);
    QTest::keyClick(view(), Qt::Key_Insert);
    EXPECT_EQ(m.state(), RowSet::State::Browse);
    EXPECT_EQ(grid.model()->rowCount(), 5);
}

TEST_F(DataGridTest, EnterGoesToTheNextCellAndWraps)
{
    grid.setEditMode(GridEditMode::EditOnly);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* h = view()->horizontalHeader();
    // Headers count hidden sections too, so the last visible position is count() - 2. The result
    // is turned back into a model column because setCurrentIndex needs one.
    const int lastVisible = h->logicalIndex(h->count() - 2); // NOTLAR (the last) is hidden
    view()->setFocus();
    view()->setCurrentIndex(grid.model()->index(0, lastVisible));
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_EQ(view()->currentIndex(), grid.model()->index(1, h->logicalIndex(0)));

    // Enter in an editor stores the value and moves on without opening the next editor.
    const QModelIndex name = grid.model()->index(1, column(u"AD"_s));
    view()->setCurrentIndex(name);
    view()->edit(name);
    // While a cell is being edited, indexWidget returns its editor; once the editor is closed it
    // returns null. The last check of this test relies on that.
    auto* editor = qobject_cast<QLineEdit*>(view()->indexWidget(name));
    ASSERT_TRUE(editor);
    editor->setText(u"Işıklar"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Işıklar"_s);
    EXPECT_EQ(view()->currentIndex().row(), 1);
    // The next cell is the next one on screen, not the next model column, so the step is made on
    // the visual index and converted back.
    EXPECT_EQ(view()->currentIndex().column(), h->logicalIndex(h->visualIndex(name.column()) + 1));
    EXPECT_EQ(view()->indexWidget(view()->currentIndex()), nullptr); // no editor opened
}

TEST_F(DataGridTest, SpaceTogglesACheckBoxOnlyWhenEditable)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    view()->setFocus();
    // The dataset's current record follows the view's current row, so fieldByName below reads row
    // 1, where AKTIF starts as false.
    view()->setCurrentIndex(grid.model()->index(1, column(u"AKTIF"_s)));
    grid.setEditMode(GridEditMode::ReadOnly);
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_FALSE(m.fieldByName(u"AKTIF"_s)->asBoolean());
    grid.setEditMode(GridEditMode::EditOnly);
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_TRUE(m.fieldByName(u"AKTIF"_s)->asBoolean());

    // The box sits in the middle of its cell: a click there toggles, one at the left edge not.
    const QRect cell = view()->visualRect(grid.model()->index(1, column(u"AKTIF"_s)));
    // Cell rectangles are in viewport coordinates, so the clicks go to the viewport. Four pixels
    // from the left edge is still inside the cell but outside the box.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    EXPECT_TRUE(m.fieldByName(u"AKTIF"_s)->asBoolean());
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(m.fieldByName(u"AKTIF"_s)->asBoolean());
}

TEST_F(DataGridTest, ColumnConditionsFilterTheDatasetAndTheBoxSwitchesThemOff)
{
    grid.show();
    // Conditions are kept per column: accepted values within one column are joined with OR, the
    // columns with AND. The first accepts rows 1, 3 and 4, the second rows 2 and 3, so only row 3
    // passes both.
    grid.setColumnCondition({ u"GRUP"_s, { u"A"_s }, true, {} });
    grid.setColumnCondition({ u"TUTAR"_s, { 10.25, 99.0 }, false, {} });
    EXPECT_EQ(grid.filterText(), u"([GRUP] = 'A' OR [GRUP] IS NULL) AND ([TUTAR] = 10.25 OR [TUTAR] = 99)"_s);
    EXPECT_EQ(m.gridFilter(), grid.filterText());
    EXPECT_EQ(ids(), QList<int> { 3 });
    auto* box = grid.findChild<QWidget*>(u"filterBox"_s);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());

    grid.setFilterEnabled(false);
    EXPECT_EQ(m.recordCount(), 4);
    EXPECT_FALSE(grid.filterText().isEmpty()); // kept for switching back on
    grid.setFilterEnabled(true);
    EXPECT_EQ(ids(), QList<int> { 3 });

    // No values, no null and no text means no condition, so this removes the one on TUTAR and
    // leaves the one on GRUP in force.
    grid.setColumnCondition({ u"TUTAR"_s, {}, false, {} }); // "Temizle" on one column
    EXPECT_EQ(ids(), (QList<int> { 1, 3, 4 }));
    // Values are listed once and without null. B is missing because its only row is filtered out
    // at this point.
    EXPECT_EQ(grid.columnValues(u"GRUP"_s), QVariantList { u"A"_s });
    // The last member looks for a piece of text without regard to case, so "ank" finds "Ankara
    // Depo" among rows 1, 3 and 4.
    grid.setColumnCondition({ u"AD"_s, {}, false, u"ank"_s });
    EXPECT_EQ(ids(), QList<int> { 3 });
    // An empty filter text removes all conditions at once, and the filter box goes with them.
    grid.setFilterText({});
    EXPECT_EQ(m.recordCount(), 4);
    EXPECT_FALSE(box->isVisible());
}

TEST(GridColumnFilter, ValuesAreWrittenAsLiteralsOfTheirType)
{
    // A quote inside a text is doubled so that it does not end the literal. Numbers are written
    // with 17 significant digits, enough to read back the very same double, and a time is added
    // only when it is not midnight.
    const struct {
        QVariant value;
        QString literal;
    } cases[] = {
        { u"O'Neil"_s, u"'O''Neil'"_s },
        { 42, u"42"_s },
        { -0.1, u"-0.10000000000000001"_s },
        { true, u"True"_s },
        { day(2024, 2, 29), u"#2024-02-29#"_s },
        { QDateTime(QDate(2024, 2, 29), QTime(13, 5)), u"#2024-02-29 13:05:00#"_s },
        { QVariant(), u"NULL"_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::filterLiteral(c.value), c.literal) << c.literal.toStdString();

    // What the filter writes, the dataset reads back to the same rows.
    db::MemDataset m;
    m.addField(u"AD"_s, FieldType::String, 20);
    m.addField(u"T"_s, FieldType::Float);
    m.addField(u"D"_s, FieldType::DateTime);
    m.createDataSet();
    dbtest::appendRows(
        m, { { u"O'Neil"_s, -0.1, QDateTime(QDate(2024, 2, 29), QTime(13, 5)) }, { u"x"_s, 0.3, day(2024, 3, 1) } });
    // Each condition has to find exactly one of the two rows. The amount is compared for equality,
    // so a literal rounded to fewer digits could miss its own row.
    for (const ui::ColumnCondition& c : { ui::ColumnCondition { u"AD"_s, { u"O'Neil"_s }, false, {} },
             ui::ColumnCondition { u"T"_s, { -0.1 }, false, {} },
             ui::ColumnCondition { u"D"_s, { QDateTime(QDate(2024, 2, 29), QTime(13, 5)) }, false, {} } }) {
        m.setGridFilter(ui::columnFilterText({}, { c }));
        EXPECT_EQ(m.recordCount(), 1) << ui::conditionText(c).toStdString();
    }
    // AND binds tighter than OR, so without the brackets the null test would apply only to "ID <
    // 0" and rows with ID > 2 would pass whatever their AD.
    EXPECT_EQ(ui::columnFilterText(u"ID > 2 OR ID < 0"_s, { { u"AD"_s, {}, true, {} } }),
        u"(ID > 2 OR ID < 0) AND [AD] IS NULL"_s);
    // An empty condition adds nothing, not even a pair of brackets, so the result is an empty
    // filter.
    EXPECT_EQ(ui::columnFilterText({}, { { u"AD"_s, {}, false, {} } }), QString());
}

TEST_F(DataGridTest, ComboAndLookupColumnsShowTheirDescriptions)
{
    ui::ComboColumnEditor groups;
    // Each item is the text shown followed by the value stored in the field.
    groups.setItems({ { u"Toptan"_s, u"A"_s }, { u"Perakende"_s, u"B"_s } });
    db::MemDataset units;
    units.addField(u"BIRIMID"_s, FieldType::Integer);
    units.addField(u"BIRIMADI"_s, FieldType::String, 20);
    units.createDataSet();
    dbtest::appendRows(units, { { 1, u"ADET"_s }, { 2, u"KG"_s }, { 3, u"METRE"_s } });
    ui::LookupColumnEditor unitLookup;
    // The key field is what the column stores and the list field is what its cells show, so ID 2
    // reads "KG".
    unitLookup.setListSource(&units, u"BIRIMID"_s);
    unitLookup.setListField(u"BIRIMADI"_s);
    unitLookup.setListColumns({ { u"Birim"_s, u"BIRIMADI"_s, 120 }, { u"No"_s, u"BIRIMID"_s, 40 } });
    grid.setColumnEditor(u"GRUP"_s, &groups);
    grid.setColumnEditor(u"ID"_s, &unitLookup);

    EXPECT_EQ(grid.displayText(0, u"GRUP"_s), u"Toptan"_s);
    EXPECT_EQ(grid.displayText(1, u"GRUP"_s), u"Perakende"_s);
    EXPECT_EQ(grid.displayText(3, u"GRUP"_s), QString());
    EXPECT_EQ(grid.displayText(1, u"ID"_s), u"KG"_s);
    EXPECT_EQ(grid.displayText(3, u"ID"_s), u"4"_s); // not in the list: the stored value
    EXPECT_EQ(grid.model()->index(2, column(u"ID"_s)).data().toString(), u"METRE"_s);
    EXPECT_EQ(unitLookup.displayText(2.0), u"KG"_s); // a REAL key finds an integer one

    // The list follows its dataset.
    units.first();
    units.next();
    units.edit();
    units.fieldByName(u"BIRIMADI"_s)->setValue(u"KİLOGRAM"_s);
    ASSERT_TRUE(units.post());
    dbtest::appendRows(units, { { 4, u"LİTRE"_s } });
    EXPECT_EQ(grid.displayText(1, u"ID"_s), u"KİLOGRAM"_s);
    EXPECT_EQ(grid.displayText(3, u"ID"_s), u"LİTRE"_s);

    // The editor offers the list only and hands back the key.
    grid.setEditMode(GridEditMode::EditOnly);
    grid.show();
    const QModelIndex cell = grid.model()->index(0, column(u"ID"_s));
    view()->setCurrentIndex(cell);
    view()->edit(cell);
    auto* box = qobject_cast<QComboBox*>(view()->indexWidget(cell));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isEditable());
    // Three units at the start and the one added above.
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentText(), u"ADET"_s);
    auto* list = qobject_cast<QTableView*>(box->view());
    ASSERT_TRUE(list);
    // The drop-down is a table with its own headings, in the order and widths given to
    // setListColumns, not in the order of the dataset's fields.
    EXPECT_EQ(box->model()->headerData(0, Qt::Horizontal).toString(), u"Birim"_s);
    EXPECT_EQ(list->columnWidth(0), 120);
    // Entries count from 0, so 2 is "METRE", whose key is 3. Return closes the editor and stores
    // that key, not the text.
    box->setCurrentIndex(2);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(m.fieldByName(u"ID"_s)->asInteger(), 3);
    EXPECT_EQ(grid.displayText(0, u"ID"_s), u"METRE"_s);

    units.close(); // a closed list shows the stored values
    EXPECT_EQ(grid.displayText(0, u"ID"_s), u"3"_s);
}

// A drop-down column shows its button in the current row of an editable grid, without a
// double-click; a click on it opens the list, and the value chosen there is stored. Columns
// without a drop-down, other rows, a read-only grid and a locked one show none.
TEST_F(DataGridTest, TheCurrentRowShowsItsDropDownButtonsWhichOpenTheList)
{
    // A typed editor with a list of its own (a search box) has no drop-down button.
    class Arama : public ui::ColumnEditor {
    public:
        QVariant displayText(const QVariant&) const override { return {}; }
        QWidget* createEditor(QWidget* parent) const override { return new QLineEdit(parent); }
        void setEditorValue(QWidget*, const QVariant&) const override { }
        QVariant editorValue(QWidget* editor) const override { return static_cast<QLineEdit*>(editor)->text(); }
    } arama;
    ui::ComboColumnEditor groups;
    groups.setItems({ { u"Toptan"_s, u"A"_s }, { u"Perakende"_s, u"B"_s } });
    grid.setColumnEditor(u"GRUP"_s, &groups);
    grid.setColumnEditor(u"AD"_s, &arama);
    grid.show();
    auto* delegate = qobject_cast<ui::GridDelegate*>(view()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const auto cell = [&](int row, const QString& field) { return grid.model()->index(row, column(field)); };
    // Asks the delegate's own dropDownRect for the place of the button, so the clicks and picture
    // comparisons below follow any change in its size or position.
    const auto button = [&](int row) {
        QStyleOptionViewItem o;
        o.rect = view()->visualRect(cell(row, u"GRUP"_s));
        o.widget = view();
        return ui::GridDelegate::dropDownRect(o);
    };

    // Every case is checked with row 1 current and the current cell in the ID column, so a button
    // that shows up depends on the current row and not on the cell itself being current.
    const struct {
        const char* name;
        GridEditMode mode;
        bool locked;
        QString field;
        int row;
        bool shown;
    } cases[] = {
        { "the current row", GridEditMode::EditOnly, false, u"GRUP"_s, 1, true },
        { "appending too", GridEditMode::EditAppend, false, u"GRUP"_s, 1, true },
        { "another row", GridEditMode::EditOnly, false, u"GRUP"_s, 0, false },
        { "a search box", GridEditMode::EditOnly, false, u"AD"_s, 1, false },
        { "no editor", GridEditMode::EditOnly, false, u"TUTAR"_s, 1, false },
        { "read-only", GridEditMode::ReadOnly, false, u"GRUP"_s, 1, false },
        { "nothing editable", GridEditMode::Default, false, u"GRUP"_s, 1, false },
        { "locked", GridEditMode::EditOnly, true, u"GRUP"_s, 1, false },
    };
    for (const auto& c : cases) {
        grid.setEditMode(c.mode);
        // Set in every pass, so no case inherits the lock of another. The last case leaves the
        // grid locked, hence the unlocking after the loop.
        grid.setLocked(c.locked);
        view()->setCurrentIndex(cell(1, u"ID"_s));
        EXPECT_EQ(delegate->showsDropDown(view(), cell(c.row, c.field)), c.shown) << c.name;
    }
    grid.setLocked(false);

    // Drawn: rows 0 and 2 both say "Toptan", so with row 2 current its cell differs from row 0's
    // only by the button, and the other way round once row 0 is current.
    grid.setEditMode(GridEditMode::EditOnly);
    // The current cell is in the ID column and this mode selects single cells, so the highlight
    // stays out of the two areas compared.
    view()->setCurrentIndex(cell(2, u"ID"_s));
    const QImage shown = view()->viewport()->grab().toImage();
    EXPECT_NE(shown.copy(button(2)), shown.copy(button(0)));
    view()->setCurrentIndex(cell(0, u"ID"_s));
    const QImage moved = view()->viewport()->grab().toImage();
    EXPECT_EQ(moved.copy(button(0)), shown.copy(button(2)));
    EXPECT_EQ(moved.copy(button(2)), shown.copy(button(0)));

    // A click on another row's cell where the button would be only makes that row current.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, button(1).center());
    EXPECT_EQ(view()->currentIndex().row(), 1);
    EXPECT_EQ(view()->indexWidget(cell(1, u"GRUP"_s)), nullptr);
    // Opening the list may be put off until the event loop runs, so the check is repeated after
    // giving it time to do so.
    QTest::qWait(20);
    EXPECT_EQ(view()->indexWidget(cell(1, u"GRUP"_s)), nullptr);

    // On the current row it opens the list; the choice is stored.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, button(1).center());
    QComboBox* box = nullptr;
    // The list opens only after the click has been handled, so the test waits until the editor
    // exists and its list is visible, for at most two seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            box = qobject_cast<QComboBox*>(view()->indexWidget(cell(1, u"GRUP"_s)));
            return box && box->view()->isVisible();
        },
        2000));
    EXPECT_EQ(box->currentText(), u"Perakende"_s);
    // With the list closed, Return goes to the box as the end of editing. Entry 0 is "Toptan", so
    // the field changes from B to its key, A.
    box->hidePopup();
    box->setCurrentIndex(0);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(m.fieldByName(u"GRUP"_s)->asString(), u"A"_s);
}
