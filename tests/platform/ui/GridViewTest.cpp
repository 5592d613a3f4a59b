// A grid over a dataset: the view's current row and the cursor move together, a refused post
// keeps the user on the row, and a refused cell value keeps its editor.
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridView.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;
using db::RowSet;

namespace {

// Drives a QTableView bound through a DatasetModel to an in-memory dataset by moving its current
// index and sending keys to the cell editors, then compares the view, the editor and the dataset
// fields. SetUp gives each test three posted rows, Ali, Veli and Ayşe, with the cursor on row 0.
// Typed text goes from the editor into the current row's field, while the row itself is posted on
// leaving it. Tests that expect a refusal keep a ScriptedAnswers object and count its texts.
class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of these calls fixes the column numbers used below: AD is 0, TUTAR 1 and TARIH
        // 2. TARIH gets no value, so it starts null in each row.
        m.addField(u"AD"_s, FieldType::String, 50);
        m.addField(u"TUTAR"_s, FieldType::Float);
        m.addField(u"TARIH"_s, FieldType::DateTime);
        m.createDataSet();
        for (const QString& n : {u"Ali"_s, u"Veli"_s, u"Ayşe"_s}) {
            m.append();
            m.fieldByName(u"AD"_s)->setValue(n);
            m.fieldByName(u"TUTAR"_s)->setValue(10.0);
            ASSERT_TRUE(m.post());
        }
        // The appends leave the cursor on the last row; it has to be back on row 0 to match the
        // index set below.
        m.first();
        ui::bindGrid(&view, &model);
        view.resize(400, 300);
        view.show();
        view.setCurrentIndex(model.index(0, 0));
    }

    // Declaration order matters: members are destroyed in reverse, so the view goes before the
    // model it shows, and the model before the dataset it points to.
    db::MemDataset m;
    db::DatasetModel model{&m};
    QTableView view;
};

} // namespace

TEST_F(GridViewTest, ARefusedPostKeepsTheGridOnTheRow)
{
    bool allow = false;
    // The hook holds allow by reference, so flipping the variable later lets the same pending edit
    // through.
    m.beforePost = [&](RowSet&) { return allow; };
    ASSERT_TRUE(model.setData(model.index(0, 0), u"Alican"_s, Qt::EditRole));

    // Leaving the changed row 0 needs a post; the hook refuses it, so neither the view nor the
    // cursor may end on row 2.
    view.setCurrentIndex(model.index(2, 0));
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(m.recNo(), 0);

    allow = true;
    view.setCurrentIndex(model.index(2, 0));
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Ayşe"_s);
    // Reads row 0 while the cursor is on row 2, which shows that the delayed post stored the edit.
    EXPECT_EQ(m.valueAt(0, 0).toString(), u"Alican"_s);

    m.append(); // the grid follows the cursor to the new row
    EXPECT_EQ(view.currentIndex().row(), 3);
}

TEST_F(GridViewTest, ARefusedValueKeepsTheEditorWithTheTypedText)
{
    Dialogs::ScriptedAnswers script;
    const QModelIndex cell = model.index(1, 1);
    view.setCurrentIndex(cell);
    view.edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(cell));
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, u"12a"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(u"12a"_s));
    // The same pointer means the editor stayed open, not that a new one was opened with the old
    // text.
    ASSERT_EQ(view.indexWidget(cell), editor);
    EXPECT_EQ(editor->text(), u"12a"_s);

    editor->setText(u"12,5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(script.texts().size(), 1);
    EXPECT_EQ(view.indexWidget(cell), nullptr);
    EXPECT_DOUBLE_EQ(m.fieldByName(u"TUTAR"_s)->asFloat(), 12.5);
    EXPECT_EQ(m.state(), RowSet::State::Edit); // posted when the row is left, not per cell
}

TEST_F(GridViewTest, TypedNumbersAndDatesAreTakenAsTypedOrRefusedWithWhy)
{
    Dialogs::ScriptedAnswers script;
    // Uses an editor left open by a refusal, otherwise opens one. The returned pointer is for
    // comparing after a refusal; an accepted value closes the editor.
    auto type = [&](const QModelIndex& cell, const QString& text) {
        view.setCurrentIndex(cell);
        if (!view.indexWidget(cell))
            view.edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(cell));
        EXPECT_TRUE(editor);
        // ASSERT_TRUE would return void, which does not fit a lambda that returns a pointer; the
        // cast gives both returns one type.
        if (!editor)
            return static_cast<QLineEdit*>(nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        return editor;
    };

    // 30 digits would be stored as 1,23456789012346E+29.
    const QModelIndex tutar = model.index(0, 1);
    QLineEdit* editor = type(tutar, u"123456789012345678901234567890"_s);
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(u"15 anlamlı basamak"_s));
    EXPECT_EQ(view.indexWidget(tutar), editor);
    EXPECT_EQ(editor->text(), u"123456789012345678901234567890"_s);
    EXPECT_DOUBLE_EQ(m.fieldByName(u"TUTAR"_s)->asFloat(), 10.0);
    type(tutar, u"1.250,50"_s); // the Turkish way, as in the number boxes
    EXPECT_EQ(view.indexWidget(tutar), nullptr);
    EXPECT_DOUBLE_EQ(m.fieldByName(u"TUTAR"_s)->asFloat(), 1250.5);

    // A date cell is a date box: no such day is refused with the text kept; digits alone are a date.
    const QModelIndex tarih = model.index(0, 2);
    // Opened here so that the editor's class can be checked; type() then finds it open and uses
    // it.
    view.setCurrentIndex(tarih);
    view.edit(tarih);
    ASSERT_TRUE(qobject_cast<ui::DateEdit*>(view.indexWidget(tarih)));
    editor = type(tarih, u"31.02.2026"_s);
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts()[1].contains(u"31.02.2026"_s));
    EXPECT_EQ(view.indexWidget(tarih), editor);
    EXPECT_EQ(editor->text(), u"31.02.2026"_s);
    EXPECT_TRUE(m.fieldByName(u"TARIH"_s)->isNull());
    for (const QString& typed : { u"10122026"_s, u"101226"_s }) {
        // Back to null, so the second form cannot pass on the date stored by the first. Both mean
        // 10 December 2026, with a four-digit and a two-digit year.
        m.fieldByName(u"TARIH"_s)->setValue(QVariant());
        type(tarih, typed);
        EXPECT_EQ(view.indexWidget(tarih), nullptr) << typed.toStdString();
        EXPECT_EQ(m.fieldByName(u"TARIH"_s)->value().toDateTime(), QDate(2026, 12, 10).startOfDay());
    }
    EXPECT_EQ(script.texts().size(), 2);
}

TEST_F(GridViewTest, TypingInATextCellStopsAtItsColumnsWidthAndKeepsQuotes)
{
    const QModelIndex ad = model.index(0, 0);
    auto type = [&](const QString& text) {
        view.setCurrentIndex(ad);
        view.edit(ad);
        auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(ad));
        EXPECT_TRUE(editor);
        if (!editor)
            return;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    // The start is 14 characters long, so 74 are typed into a column of 50 and only 36 of the 60
    // x's fit.
    type(u"Ali'nin \"ilk\" "_s + QString(60, u'x'));
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Ali'nin \"ilk\" "_s + QString(50 - 14, u'x'));

    // A stored text already longer than the column is shown whole, never cut by opening the cell.
    m.edit();
    m.fieldByName(u"AD"_s)->setValue(QString(70, u'y'));
    // A plain QLineEdit length limit of 50 would cut these 70 characters as they are loaded.
    view.edit(ad);
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(ad));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QString(70, u'y'));
}
