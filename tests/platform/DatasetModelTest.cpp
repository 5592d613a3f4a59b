/*
 * Checks DatasetModel as the table view of a RowSet, mostly over an in-memory dataset and at the
 * end over a real SQL table. Changes flow both ways: record operations on the dataset must appear
 * as row signals and cell data, while setData() and setCurrentRow() on the model must open, post
 * or drop the dataset's edit session. In the tests that attach a QAbstractItemModelTester, model
 * rule violations become Qt warnings, which the shared fixture collects and turns into failures
 * when the test ends. Error dialogs are read back through Dialogs::ScriptedAnswers.
 */
#include "DbTestSupport.h"

#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "core/ui/Dialogs.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using db::DatasetModel;
using db::FieldKind;
using db::FieldType;
using db::MemDataset;
using db::RowSet;

namespace {

// Collects the warnings of the model tester, which reports each broken model rule as one.
class WarningCatcher {
public:
    // The Qt message handler is process-wide, so the previous one is kept and put back by the
    // destructor. Without that, later tests would still log into this list.
    WarningCatcher() { m_previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    static QStringList& messages()
    {
        // Static because qInstallMessageHandler() takes a plain function pointer and handle() has
        // no object to write to. The list therefore outlives each test, and SetUp() has to empty
        // it.
        static QStringList m;
        return m;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& msg)
    {
        // Warnings and worse are collected and not passed on to the previous handler, so they show
        // up only in the TearDown() failure. Debug and info output is dropped.
        if (type != QtDebugMsg && type != QtInfoMsg)
            messages() << msg;
    }
    QtMessageHandler m_previous;
};

// Three posted rows over six fields, one of them hidden and one calculated. GIZLI comes after the
// columns the tests edit, so model columns 0 to 3 equal the dataset's field indexes, while KDVLI
// is field 5 but column 4.
class DatasetModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WarningCatcher::messages().clear();
        m.addField(u"ID"_s, FieldType::AutoInc);
        // Only AD gets a caption. TUTAR keeps none, so the header test can check the fallback to
        // the field name.
        m.addField(u"AD"_s, FieldType::String, 50)->setDisplayLabel(u"Adı"_s);
        m.addField(u"TUTAR"_s, FieldType::Float);
        m.addField(u"SECILI"_s, FieldType::Boolean);
        m.addField(u"GIZLI"_s, FieldType::String, 10)->setVisible(false);
        m.addField(u"KDVLI"_s, FieldType::Float, 0, FieldKind::Calculated);
        m.onCalcFields = [](RowSet& r) {
            r.fieldByName(u"KDVLI"_s)->setValue(r.fieldByName(u"TUTAR"_s)->asFloat() * 1.2);
        };
        m.createDataSet();
        // The amount is ten times the name's length: Ali 30, Veli 40, Ayşe 40. The tests' expected
        // numbers come from here, for example Veli's calculated 40 * 1.2 = 48.
        for (const QString& n : {u"Ali"_s, u"Veli"_s, u"Ayşe"_s})
            add(n, 10.0 * n.size());
    }
    // Runs after the test body, when its local model and tester are already destroyed, so warnings
    // raised while they go away count too.
    void TearDown() override { EXPECT_EQ(WarningCatcher::messages(), QStringList()); }

    void add(const QString& ad, double tutar)
    {
        m.append();
        m.fieldByName(u"AD"_s)->setValue(ad);
        m.fieldByName(u"TUTAR"_s)->setValue(tutar);
        // A failed ASSERT returns only from add(), not from the caller. SetUp() would carry on
        // with a row missing.
        ASSERT_TRUE(m.post());
    }

    // Declared before the dataset, so it is installed first and destroyed last, and messages from
    // the dataset's own destruction still reach it.
    WarningCatcher catcher;
    MemDataset m;
};

} // namespace

TEST_F(DatasetModelTest, ShowsTheVisibleFieldsOfTheRows)
{
    DatasetModel model(&m);
    // In Warning mode a broken model rule is logged instead of aborting the program, which is what
    // lets the fixture collect it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 5); // GIZLI is hidden
    EXPECT_EQ(model.fieldOfColumn(4)->fieldName(), u"KDVLI"_s);
    // The lookup is made in lower case, yet -1 here is due to the field being hidden: it has no
    // column at all.
    EXPECT_EQ(model.columnOfField(u"gizli"_s), -1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"Adı"_s);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), u"TUTAR"_s);

    EXPECT_EQ(model.index(2, 1).data().toString(), u"Ayşe"_s);
    EXPECT_DOUBLE_EQ(model.index(1, 2).data().toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(model.index(1, 4).data().toDouble(), 48.0);
    EXPECT_EQ(model.index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(model.index(0, 3).data(Qt::DisplayRole).isValid()); // a check box, no text
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    for (int column : {0, 2, 4}) // auto-number, amount, calculated amount
        EXPECT_EQ(model.index(0, column).data(Qt::TextAlignmentRole).toInt(), right) << column;
    EXPECT_NE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), right);

    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable); // calculated
    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 1), u"x"_s, Qt::EditRole));
}

// A window that lays out a closed dataset's fields again (an import loading another sheet, or
// none) repaints its grid's header before the next open: no column reads a field that is gone.
TEST_F(DatasetModelTest, AClosedDatasetsFieldsLaidOutAgainLeaveNoColumnOnAFieldThatIsGone)
{
    DatasetModel model(&m);
    m.close();
    m.clearFields();
    m.addField(u"BARKOD"_s, FieldType::String, 20);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"BARKOD"_s);
    // The number of columns between clearing the fields and the next open is left free. Whatever
    // columns remain past the first must have no field and an empty caption.
    for (int c = 1; c < model.columnCount(); ++c) {
        EXPECT_EQ(model.fieldOfColumn(c), nullptr) << c;
        EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), QString()) << c;
    }
    m.createDataSet();
    ASSERT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.fieldOfColumn(0)->fieldName(), u"BARKOD"_s);
}

TEST_F(DatasetModelTest, RowsFollowAppendRemoveAndReopen)
{
    DatasetModel model(&m);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The row signals carry parent, first and last, so index [1] in the checks below is the first
    // affected row.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy current(&model, &DatasetModel::currentRowChanged);

    m.last();
    m.append(); // the record being typed is a row of the grid at once, and the current one
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.pendingRow(), 3);
    EXPECT_EQ(model.currentRow(), 3);
    EXPECT_EQ(current.last()[0].toInt(), 3);
    m.fieldByName(u"AD"_s)->setValue(u"Yeni"_s);
    EXPECT_EQ(model.index(3, 1).data().toString(), u"Yeni"_s);
    EXPECT_EQ(model.index(2, 1).data().toString(), u"Ayşe"_s);
    ASSERT_TRUE(m.post()); // the pending row becomes the posted one: no second insert
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.pendingRow(), -1);
    EXPECT_EQ(model.index(3, 1).data().toString(), u"Yeni"_s);

    // Rows are now Ali, Veli, Ayşe, Yeni. Inserting at 1 puts the blank record before Veli, which
    // moves to 2, and the insert signal must name row 1.
    m.moveTo(1);
    m.insert(); // in the middle: the rows below move down while it is typed
    EXPECT_EQ(model.index(1, 1).data().toString(), QString());
    EXPECT_EQ(model.index(2, 1).data().toString(), u"Veli"_s);
    m.fieldByName(u"AD"_s)->setValue(u"Araya"_s);
    ASSERT_TRUE(m.post());
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 1);
    EXPECT_EQ(model.index(1, 1).data().toString(), u"Araya"_s);
    EXPECT_EQ(model.index(2, 1).data().toString(), u"Veli"_s);

    m.append(); // cancelled: the row goes again
    ASSERT_EQ(model.rowCount(), 6);
    m.cancel();
    EXPECT_EQ(model.rowCount(), 5);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 5);

    // Row 2 is Veli by now, after Araya was put in at 1. Removing it leaves Ali, Araya, Ayşe,
    // Yeni.
    m.moveTo(2);
    ASSERT_TRUE(m.remove());
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed[1][1].toInt(), 2);
    EXPECT_EQ(model.rowCount(), 4);

    m.close();
    EXPECT_EQ(model.rowCount(), 0);
    m.open();
    // Closing and opening must each reset the model, and sorting once more. The checks are lower
    // bounds, so extra resets are allowed.
    EXPECT_GE(reset.count(), 2);
    m.setSort(u"AD DESC"_s);
    EXPECT_GE(reset.count(), 3);
}

TEST_F(DatasetModelTest, ANewRecordHandlerThatThrowsLeavesNoPendingRow)
{
    DatasetModel model(&m);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The handler throws while append() is still starting the record. The caller must get the
    // exception, and the model must neither keep a row for the record nor upset the attached
    // tester.
    m.onNewRecord = [](RowSet&) { throw db::DbError(u"olmaz"_s); };
    EXPECT_THROW(m.append(), db::DbError);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.pendingRow(), -1);
}

TEST_F(DatasetModelTest, CellEditsPostWhenTheRowIsLeft)
{
    DatasetModel model(&m);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    int posts = 0;
    bool allow = true;
    // Counts attempts, refused ones included, since the increment comes before the answer. The
    // refused move further down therefore raises the count to 2.
    m.beforePost = [&](RowSet&) {
        ++posts;
        return allow;
    };

    ASSERT_TRUE(model.setData(model.index(1, 1), u"Velihan"_s, Qt::EditRole));
    ASSERT_TRUE(model.setData(model.index(1, 2), u"12,5"_s, Qt::EditRole));
    EXPECT_EQ(posts, 0); // one session for the row, not one post per cell
    EXPECT_EQ(m.state(), RowSet::State::Edit);
    EXPECT_EQ(model.index(1, 1).data().toString(), u"Velihan"_s);
    EXPECT_DOUBLE_EQ(model.index(1, 4).data(Qt::EditRole).toString().replace(u',', u'.').toDouble(), 15.0);

    ASSERT_TRUE(model.setData(model.index(2, 3), int(Qt::Checked), Qt::CheckStateRole)); // another row
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(m.recNo(), 2);
    EXPECT_EQ(m.valueAt(1, 1).toString(), u"Velihan"_s);
    EXPECT_DOUBLE_EQ(m.valueAt(1, 2).toDouble(), 12.5);
    EXPECT_EQ(model.index(2, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    allow = false; // refused: the user stays on the row with what was typed
    model.setCurrentRow(0);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(m.recNo(), 2);
    EXPECT_EQ(m.state(), RowSet::State::Edit);
    // Editing another row first has to leave the current one. As the post is still refused, the
    // edit fails and row 0 keeps its old text.
    EXPECT_FALSE(model.setData(model.index(0, 1), u"Başka"_s, Qt::EditRole));
    EXPECT_EQ(model.index(0, 1).data().toString(), u"Ali"_s);
    EXPECT_EQ(model.index(2, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    allow = true;
    model.setCurrentRow(0);
    EXPECT_EQ(m.recNo(), 0);
    EXPECT_TRUE(m.valueAt(2, 3).toBool());
    EXPECT_FALSE(model.setData(model.index(0, 4), 1.0, Qt::EditRole)); // calculated
}

TEST_F(DatasetModelTest, ThePendingRowIsEditedAndPostsWhenLeft)
{
    DatasetModel model(&m);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The blank record goes in before Veli, giving Ali, new, Veli, Ayşe. Row 3 is thus Ayşe, and
    // it stays row 3 after the post because the new record keeps its place.
    m.moveTo(1);
    m.insert();
    ASSERT_EQ(model.pendingRow(), 1);
    ASSERT_TRUE(model.setData(model.index(1, 1), u"Yeni"_s, Qt::EditRole));
    ASSERT_TRUE(model.setData(model.index(1, 2), 7, Qt::EditRole));
    EXPECT_EQ(m.state(), RowSet::State::Insert);
    EXPECT_EQ(model.index(1, 1).data().toString(), u"Yeni"_s);

    // Leaving for a row below it: the new record posts and the chosen record is still the one reached.
    model.setCurrentRow(3);
    EXPECT_EQ(m.state(), RowSet::State::Browse);
    EXPECT_EQ(m.recordCount(), 4);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Ayşe"_s);
    EXPECT_EQ(model.currentRow(), 3);
    EXPECT_EQ(m.valueAt(1, 1).toString(), u"Yeni"_s);

    // An untouched new record is dropped on leaving; the rows below it move back up.
    m.moveTo(0);
    m.insert();
    // With the blank row on top the order is new, Ali, Yeni, Veli, Ayşe, so row 3 means Veli.
    // Dropping the blank moves Veli to row 2, and the dataset must follow the record, not the
    // number.
    model.setCurrentRow(3);
    EXPECT_EQ(m.recordCount(), 4);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Veli"_s);
}

TEST_F(DatasetModelTest, ErrorsOfCellEditsAreShownAndNeverEscape)
{
    // A throwing before-post, a field that refuses the value, text that is no number.
    DatasetModel model(&m);
    bool throwOnPost = false;
    m.beforePost = [&](RowSet&) -> bool {
        if (throwOnPost)
            throw std::runtime_error("kontrol başarısız");
        return true;
    };
    Dialogs::ScriptedAnswers script;

    EXPECT_FALSE(model.setData(model.index(0, 2), u"12a"_s, Qt::EditRole));
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(u"'12a' geçerli bir sayı değil"_s)) << script.texts()[0].toStdString();
    EXPECT_DOUBLE_EQ(m.valueAt(0, 2).toDouble(), 30.0);

    ASSERT_TRUE(model.setData(model.index(0, 1), u"Alican"_s, Qt::EditRole));
    throwOnPost = true;
    // Each attempt to leave row 0 runs the throwing handler and shows its own dialog: one for this
    // move, one for the edit of row 1 below. With the number error above, that makes three.
    model.setCurrentRow(1);
    EXPECT_FALSE(model.setData(model.index(1, 1), u"x"_s, Qt::EditRole));
    ASSERT_EQ(script.texts().size(), 3);
    EXPECT_EQ(script.texts()[1], u"kontrol başarısız"_s);
    EXPECT_EQ(m.recNo(), 0);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Alican"_s); // the typed value is kept

    // Row 0 is still the one being edited, so this attempt does not have to post first. The
    // refusal comes from the read-only field alone and must stay silent.
    m.fieldByName(u"TUTAR"_s)->setReadOnly(true);
    EXPECT_FALSE(model.setData(model.index(0, 2), 1, Qt::EditRole)); // not editable: no dialog
    EXPECT_EQ(script.texts().size(), 3);
}

// Text that is no number names the column by the caption the user sees, never the field's name.
TEST_F(DatasetModelTest, ANumberErrorNamesTheColumnsCaption)
{
    m.fieldByName(u"TUTAR"_s)->setDisplayLabel(u"Tutar (TL)"_s);
    DatasetModel model(&m);
    Dialogs::ScriptedAnswers script;
    EXPECT_FALSE(model.setData(model.index(0, 2), u"12a"_s, Qt::EditRole));
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(script.texts()[0], u"'12a' geçerli bir sayı değil (Tutar (TL))"_s);
    EXPECT_DOUBLE_EQ(m.valueAt(0, 2).toDouble(), 30.0);
}

TEST_F(DatasetModelTest, DisplayTextsUseTheProgramsFormats)
{
    MemDataset d;
    d.addField(u"TUTAR"_s, FieldType::Float);
    d.addField(u"MIKTAR"_s, FieldType::Float);
    d.addField(u"ADET"_s, FieldType::Integer);
    d.addField(u"TARIH"_s, FieldType::DateTime);
    d.addField(u"SAAT"_s, FieldType::DateTime);
    d.createDataSet();
    DatasetModel model(&d);
    // The format is given under a lower-case name and must still reach TUTAR. MIKTAR, ADET and
    // TARIH get no format and show the defaults.
    model.setDisplayFormat(u"tutar"_s, u"###,###,##0.00#"_s);
    model.setDisplayFormat(u"SAAT"_s, u"HH:mm"_s);
    // Each case is one row of values with the texts wanted for it. TUTAR shows two decimals and a
    // third only if needed: 1234.5 gives 1.234,50, while -1234567.8915 rounds to -1.234.567,892.
    // Without a format, 0.1 + 0.2 must show as 0,3 with no binary remainder, and a date at
    // midnight drops its time. Null values give empty text, but a zero is shown.
    const struct {
        QVariant tutar, miktar, adet, tarih, saat;
        const char16_t *tutarText, *miktarText, *adetText, *tarihText, *saatText;
    } cases[] = {
        {1234.5, 12.5, 7, QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)),
         u"1.234,50", u"12,5", u"7", u"05.03.2026", u"14:07"},
        {-1234567.8915, 0.1 + 0.2, -3, QDateTime(QDate(2026, 12, 31), QTime(9, 5)), QVariant(),
         u"-1.234.567,892", u"0,3", u"-3", u"31.12.2026 09:05", u""},
        {0.0004, QVariant(), 0, QVariant(), QVariant(), u"0,00", u"", u"0", u"", u""},
    };
    for (const auto& c : cases) {
        d.append();
        d.fieldByName(u"TUTAR"_s)->setValue(c.tutar);
        d.fieldByName(u"MIKTAR"_s)->setValue(c.miktar);
        d.fieldByName(u"ADET"_s)->setValue(c.adet);
        d.fieldByName(u"TARIH"_s)->setValue(c.tarih);
        d.fieldByName(u"SAAT"_s)->setValue(c.saat);
        ASSERT_TRUE(d.post());
    }
    for (int r = 0; r < int(std::size(cases)); ++r) {
        const auto& c = cases[r];
        const QStringList want = {QString::fromUtf16(c.tutarText), QString::fromUtf16(c.miktarText),
                                  QString::fromUtf16(c.adetText), QString::fromUtf16(c.tarihText),
                                  QString::fromUtf16(c.saatText)};
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(model.index(r, col).data().toString(), want[col]) << r << ',' << col;
    }
    // Typing starts from the plain number with the decimal comma.
    EXPECT_EQ(model.index(1, 0).data(Qt::EditRole).toString(), u"-1234567,8915"_s);
}

TEST_F(DatasetModelTest, RunningColumnsAreSummedLazilyAndFollowChanges)
{
    MemDataset d;
    d.addField(u"BORC"_s, FieldType::Float);
    d.addField(u"ALACAK"_s, FieldType::Float);
    d.createDataSet();
    // Even row indexes get a debit of 100 and odd ones a credit of 30, so each pair of rows adds
    // 70. The 1000 rows end at 500 * 70 = 35.000.
    for (int i = 1; i <= 1000; ++i) {
        d.append();
        d.fieldByName(u"BORC"_s)->setValue(i % 2 ? 100.0 : 0.0);
        d.fieldByName(u"ALACAK"_s)->setValue(i % 2 ? 0.0 : 30.0);
        ASSERT_TRUE(d.post());
    }
    DatasetModel model(&d);
    int calls = 0;
    // The true argument makes this a running column, whose function receives the result of the row
    // above. The expected totals need that to read as zero on the first row. FARK leaves the
    // argument out and uses only its own row.
    const int bakiye = model.addComputedColumn(
        u"BAKİYE"_s,
        [&calls](const DatasetModel& mdl, int row, const QVariant& previous) {
            ++calls;
            return previous.toDouble() + mdl.fieldValue(row, u"BORC"_s).toDouble()
                - mdl.fieldValue(row, u"ALACAK"_s).toDouble();
        },
        true, u"###,###,##0.00"_s);
    const int fark = model.addComputedColumn(u"FARK"_s, [](const DatasetModel& mdl, int row, const QVariant&) {
        return mdl.fieldValue(row, 0).toDouble() - mdl.fieldValue(row, 1).toDouble();
    });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(bakiye, Qt::Horizontal, Qt::DisplayRole).toString(), u"BAKİYE"_s);

    calls = 0;
    EXPECT_EQ(model.index(2, bakiye).data().toString(), u"170,00"_s);
    // Row 2 needs rows 0, 1 and 2: 100 - 30 + 100 = 170.
    EXPECT_EQ(calls, 3); // the rows down to the one shown, no more
    EXPECT_EQ(model.index(999, bakiye).data().toString(), u"35.000,00"_s);
    EXPECT_EQ(model.index(1, fark).data().toString(), u"-30"_s);
    calls = 0;
    // Rows 0 to 500 hold 251 debits and 250 credits: 25.100 - 7.500 = 17.600. Reading row 999
    // earlier already computed every row above it, so the function must not run again.
    EXPECT_EQ(model.index(500, bakiye).data().toString(), u"17.600,00"_s);
    EXPECT_EQ(calls, 0); // from the cache

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The credit in row 1 grows from 30 to 130, so every balance from there down falls by 100: row
    // 2 from 170 to 70, the last from 35.000 to 34.900.
    ASSERT_TRUE(model.setData(model.index(1, 1), 130.0, Qt::EditRole)); // typed: the rows below follow at once
    EXPECT_EQ(model.index(2, bakiye).data().toString(), u"70,00"_s);
    EXPECT_EQ(model.index(999, bakiye).data().toString(), u"34.900,00"_s);
    // A view repaints only what dataChanged names. The announced range must therefore start no
    // lower than the edited row and reach the last row and the last computed column, or stale
    // balances would stay on screen.
    EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const QList<QVariant>& a) {
        return a[0].toModelIndex().row() <= 1 && a[1].toModelIndex().row() == 999
            && a[1].toModelIndex().column() == fark;
    }));
    // Cancelling restores the old credit, and the cached balances must be discarded with it.
    d.cancel();
    EXPECT_EQ(model.index(999, bakiye).data().toString(), u"35.000,00"_s);

    d.moveTo(0);
    // The removed first row held a debit of 100. Every balance drops by that much, and the last
    // row is now 998.
    ASSERT_TRUE(d.remove());
    EXPECT_EQ(model.index(0, bakiye).data().toString(), u"-30,00"_s);
    EXPECT_EQ(model.index(998, bakiye).data().toString(), u"34.900,00"_s);
    d.moveTo(0);
    d.insert(); // the pending row counts as soon as it is typed
    d.fieldByName(u"BORC"_s)->setValue(1000.0);
    EXPECT_EQ(model.index(0, bakiye).data().toString(), u"1.000,00"_s);
    EXPECT_EQ(model.index(999, bakiye).data().toString(), u"35.900,00"_s);
}

namespace {
// Supplies the open connection and the scalar() helper, which reads the table directly and so
// shows what was really written, not what the dataset holds.
class DatasetModelDbTest : public dbtest::DbTest {};
} // namespace

TEST_F(DatasetModelDbTest, GridEditIsWrittenToTheTableWhenTheRowIsLeft)
{
    // NOT NULL on AD matters here: it is what makes the database refuse the later record that has
    // only a price.
    conn->exec(u"CREATE TABLE STOK (ID INTEGER PRIMARY KEY, AD VARCHAR(50) NOT NULL, FIYAT REAL DEFAULT 0)"_s);
    conn->exec(u"INSERT INTO STOK (AD, FIYAT) VALUES ('Vida', 1.5), ('Somun', 2)"_s);
    db::Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(u"SELECT * FROM STOK ORDER BY ID"_s);
    ds.open();
    DatasetModel model(&ds);
    Dialogs::ScriptedAnswers script;

    // Row 1 is Somun, with ID 2. The new price stays in the dataset, and the table must still hold
    // 2 until the row is left.
    ASSERT_TRUE(model.setData(model.index(1, 2), 2.75, Qt::EditRole));
    EXPECT_DOUBLE_EQ(scalar(u"SELECT FIYAT FROM STOK WHERE ID = 2"_s).toDouble(), 2.0);
    model.setCurrentRow(0);
    EXPECT_DOUBLE_EQ(scalar(u"SELECT FIYAT FROM STOK WHERE ID = 2"_s).toDouble(), 2.75);

    // The database refuses the row: the error is shown and the grid stays on the new row.
    ds.append();
    ASSERT_TRUE(model.setData(model.index(2, 2), 9, Qt::EditRole));
    model.setCurrentRow(0);
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_EQ(ds.state(), RowSet::State::Insert);
    // Filling in the missing name on the same pending record lets the next attempt succeed. The
    // price of 9 typed before the refusal must be written with it, which the final query relies on
    // to find the row.
    ASSERT_TRUE(model.setData(model.index(2, 1), u"Cıvata"_s, Qt::EditRole));
    model.setCurrentRow(0);
    EXPECT_EQ(ds.state(), RowSet::State::Browse);
    EXPECT_EQ(scalar(u"SELECT AD FROM STOK WHERE FIYAT = 9"_s).toString(), u"Cıvata"_s);
}
