// A grid over a dataset: the view's current row and the cursor move together, a refused post
// keeps the user on the row, and a refused cell value keeps its editor.
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/GridView.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;
using db::RowSet;

namespace {

class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.addField(u"AD"_s, FieldType::String, 50);
        m.addField(u"TUTAR"_s, FieldType::Float);
        m.createDataSet();
        for (const QString& n : {u"Ali"_s, u"Veli"_s, u"Ayşe"_s}) {
            m.append();
            m.fieldByName(u"AD"_s)->setValue(n);
            m.fieldByName(u"TUTAR"_s)->setValue(10.0);
            ASSERT_TRUE(m.post());
        }
        m.first();
        ui::bindGrid(&view, &model);
        view.resize(400, 300);
        view.show();
        view.setCurrentIndex(model.index(0, 0));
    }

    db::MemDataset m;
    db::DatasetModel model{&m};
    QTableView view;
};

} // namespace

TEST_F(GridViewTest, ARefusedPostKeepsTheGridOnTheRow)
{
    bool allow = false;
    m.beforePost = [&](RowSet&) { return allow; };
    ASSERT_TRUE(model.setData(model.index(0, 0), u"Alican"_s, Qt::EditRole));

    view.setCurrentIndex(model.index(2, 0));
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(m.recNo(), 0);

    allow = true;
    view.setCurrentIndex(model.index(2, 0));
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Ayşe"_s);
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
    ASSERT_EQ(view.indexWidget(cell), editor);
    EXPECT_EQ(editor->text(), u"12a"_s);

    editor->setText(u"12,5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(script.texts().size(), 1);
    EXPECT_EQ(view.indexWidget(cell), nullptr);
    EXPECT_DOUBLE_EQ(m.fieldByName(u"TUTAR"_s)->asFloat(), 12.5);
    EXPECT_EQ(m.state(), RowSet::State::Edit); // posted when the row is left, not per cell
}
