// Editors bound to dataset fields, driven without showing a window.
#include "core/ui/Dialogs.h"
#include "platform/DbTestSupport.h"
#include "platform/RowSetSupport.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;
using db::RowSet;

namespace {

// Two in-memory datasets feed the tests: birim supplies the lookup list and stok holds the rows
// being edited, with one binder tying six stock Qt editors to stok's fields. Some tests move the
// cursor or set fields and read the widgets; others change the widgets and read the fields back,
// before or after a post. Members are destroyed in reverse order, so the editors go first, then
// the binder, and the datasets it points to last. A further test uses its own query and binder to
// check text widths.
class FieldBinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        birim.addField(u"BIRIMID"_s, FieldType::Integer);
        birim.addField(u"BIRIMADI"_s, FieldType::String, 20);
        birim.createDataSet();
        dbtest::appendRows(birim, {{1, u"ADET"_s}, {2, u"KG"_s}, {3, u"METRE"_s}});

        stok.addField(u"STOKADI"_s, FieldType::String, 10);
        stok.addField(u"FIYAT"_s, FieldType::Float);
        stok.addField(u"TARIH"_s, FieldType::DateTime);
        stok.addField(u"AKTIF"_s, FieldType::Boolean);
        stok.addField(u"BIRIMID"_s, FieldType::Integer);
        stok.addField(u"NOTLAR"_s, FieldType::Memo);
        stok.createDataSet();
        dbtest::appendRows(stok, {{u"Vida"_s, 1.5, QDate(2026, 1, 2).startOfDay(), true, 1, u"ilk"_s},
                                  {u"Somun"_s, 2.25, QDate(2026, 2, 3).startOfDay(), false, 2, u"ikinci"_s}});
        // Puts the cursor on the Vida row, which the tests' first expectations rely on.
        stok.first();

        binder.bind(&ad, u"STOKADI"_s);
        binder.bind(&fiyat, u"FIYAT"_s);
        binder.bind(&tarih, u"TARIH"_s);
        binder.bind(&aktif, u"AKTIF"_s);
        // Stores BIRIMID but shows BIRIMADI: the first row's key 1 reads ADET in the box.
        binder.bind(&birimBox, u"BIRIMID"_s, &birim, u"BIRIMID"_s, u"BIRIMADI"_s);
        binder.bind(&notlar, u"NOTLAR"_s);
    }

    db::MemDataset birim, stok;
    ui::FieldBinder binder{&stok};
    QLineEdit ad;
    QDoubleSpinBox fiyat;
    QDateEdit tarih;
    QCheckBox aktif;
    QComboBox birimBox;
    QPlainTextEdit notlar;
};

} // namespace

TEST_F(FieldBinderTest, EditorsShowTheCurrentRecordAndFollowTheCursor)
{
    EXPECT_EQ(ad.text(), u"Vida"_s);
    // The limit comes from the width 10 given to STOKADI in SetUp.
    EXPECT_EQ(ad.maxLength(), 10);
    EXPECT_DOUBLE_EQ(fiyat.value(), 1.5);
    EXPECT_EQ(fiyat.text(), u"1,50"_s);
    EXPECT_EQ(tarih.text(), u"02.01.2026"_s);
    EXPECT_TRUE(aktif.isChecked());
    EXPECT_EQ(birimBox.count(), 3);
    EXPECT_EQ(birimBox.currentText(), u"ADET"_s);
    EXPECT_EQ(notlar.toPlainText(), u"ilk"_s);

    stok.next();
    EXPECT_EQ(ad.text(), u"Somun"_s);
    EXPECT_DOUBLE_EQ(fiyat.value(), 2.25);
    EXPECT_EQ(tarih.date(), QDate(2026, 2, 3));
    EXPECT_FALSE(aktif.isChecked());
    EXPECT_EQ(birimBox.currentText(), u"KG"_s);
    EXPECT_EQ(notlar.toPlainText(), u"ikinci"_s);

    stok.edit(); // a value set by code shows at once
    stok.fieldByName(u"BIRIMID"_s)->setValue(3);
    stok.fieldByName(u"TARIH"_s)->setValue(QVariant());
    EXPECT_EQ(birimBox.currentText(), u"METRE"_s);
    EXPECT_EQ(tarih.text().trimmed(), QString());
    // Drops the unposted key 3, so the box goes back to the row's own key 2, KG.
    stok.cancel();
    EXPECT_EQ(birimBox.currentText(), u"KG"_s);

    stok.append(); // a new record shows empty editors
    EXPECT_EQ(ad.text(), QString());
    EXPECT_EQ(birimBox.currentIndex(), -1);
    stok.cancel();

    // Descending order turns ADET, KG, METRE into METRE, KG, ADET; the row's key 2 must still read
    // KG once the items are rebuilt.
    birim.setSort(u"BIRIMADI DESC"_s); // the lookup's items follow its reloads
    ASSERT_EQ(birimBox.count(), 3);
    EXPECT_EQ(birimBox.itemText(0), u"METRE"_s);
    EXPECT_EQ(birimBox.currentText(), u"KG"_s);
}

TEST_F(FieldBinderTest, TypingEditsTheRecordThroughItsEvents)
{
    int posts = 0;
    // Lets the post through only when the name is not empty, and counts the calls: edits in
    // several boxes must reach it as one post.
    stok.beforePost = [&](RowSet& r) {
        ++posts;
        return !r.fieldByName(u"STOKADI"_s)->asString().isEmpty();
    };
    // Nothing is selected and the text cursor stands at the end, so the letters extend Vida to
    // Vidalar.
    QTest::keyClicks(&ad, u"lar"_s);
    EXPECT_EQ(stok.state(), RowSet::State::Edit);
    EXPECT_EQ(stok.fieldByName(u"STOKADI"_s)->asString(), u"Vidalar"_s);
    EXPECT_EQ(ad.text(), u"Vidalar"_s);

    fiyat.setValue(3.75);
    tarih.setDate(QDate(2026, 5, 6));
    aktif.setChecked(false);
    birimBox.setCurrentIndex(2);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it to act as the user.
    emit birimBox.activated(2);
    notlar.setPlainText(u"satır 1\nsatır 2"_s);
    ASSERT_TRUE(stok.post());
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(stok.valueAt(0, 0).toString(), u"Vidalar"_s);
    EXPECT_DOUBLE_EQ(stok.valueAt(0, 1).toDouble(), 3.75);
    EXPECT_EQ(stok.valueAt(0, 2).toDateTime(), QDate(2026, 5, 6).startOfDay());
    EXPECT_FALSE(stok.valueAt(0, 3).toBool());
    // Item 2 is METRE, whose key is 3: the key is stored, not the item's position.
    EXPECT_EQ(stok.valueAt(0, 4).toLongLong(), 3);
    EXPECT_EQ(stok.valueAt(0, 5).toString(), u"satır 1\nsatır 2"_s);

    // QDateEdit has no null date of its own, so its minimum date stands for null.
    tarih.setDate(tarih.minimumDate()); // clearing the date writes null
    EXPECT_TRUE(stok.fieldByName(u"TARIH"_s)->isNull());
    // Undoes only the clearing: the date posted above comes back, not the 2 January the row began
    // with.
    stok.cancel();
    EXPECT_EQ(tarih.date(), QDate(2026, 5, 6));
}

TEST_F(FieldBinderTest, ReadOnlyFollowsTheFieldTheBinderAndTheRecord)
{
    stok.fieldByName(u"FIYAT"_s)->setReadOnly(true);
    binder.refresh();
    EXPECT_TRUE(fiyat.isReadOnly());
    EXPECT_FALSE(ad.isReadOnly());

    binder.setReadOnly(true);
    EXPECT_TRUE(ad.isReadOnly());
    EXPECT_TRUE(notlar.isReadOnly());
    // QCheckBox and QComboBox have no read-only mode, unlike the text editors, so they are
    // disabled instead.
    EXPECT_FALSE(aktif.isEnabled());
    EXPECT_FALSE(birimBox.isEnabled());
    binder.setReadOnly(false);
    EXPECT_TRUE(aktif.isEnabled());

    // A lock from outside holds over the form's own setReadOnly(false).
    binder.setLocked(true);
    binder.setReadOnly(false);
    EXPECT_TRUE(ad.isReadOnly());
    EXPECT_FALSE(aktif.isEnabled());
    binder.setLocked(false);
    // The setReadOnly(false) made under the lock counts once the lock is lifted.
    EXPECT_FALSE(ad.isReadOnly());

    stok.close(); // nothing to edit
    EXPECT_TRUE(ad.isReadOnly());
    EXPECT_EQ(ad.text(), QString());
}

TEST_F(FieldBinderTest, ARefusedValueIsShownAndTheEditorShowsTheFieldAgain)
{
    // A second editor on a field that fiyat already shows. A plain line edit gives 1,5 where the
    // spin box gives 1,50.
    QLineEdit fiyatText;
    binder.bind(&fiyatText, u"FIYAT"_s);
    EXPECT_EQ(fiyatText.text(), u"1,5"_s);
    // Must be in place before the refused edit, as it collects the message that edit raises.
    Dialogs::ScriptedAnswers script;
    fiyatText.setText(u"1,5x"_s);
    // setText does not emit textEdited, so the signal a keystroke would send is emitted by hand.
    emit fiyatText.textEdited(fiyatText.text());
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(u"1,5x"_s));
    EXPECT_EQ(fiyatText.text(), u"1,5"_s);
    EXPECT_DOUBLE_EQ(stok.fieldByName(u"FIYAT"_s)->asFloat(), 1.5);
}

// A query's fields come with its open and know the width of their text columns: an editor bound
// before that stops at the width, and a longer stored text is shown whole.
class FieldBinderDbTest : public dbtest::DbTest {};

TEST_F(FieldBinderDbTest, ATextEditorStopsAtItsColumnsWidth)
{
    conn->exec(u"CREATE TABLE CARI (CARIID INTEGER PRIMARY KEY, UNVAN VARCHAR(225), NOTU TEXT)"_s);
    // The second row gets 300 characters in a column declared for 225, to have a stored text
    // longer than the editor's limit.
    conn->exec(u"INSERT INTO CARI VALUES (1, 'Yıldız Gıda', 'x'), (2, ?, 'y')"_s, { QString(300, u'U') });
    db::Dataset cari;
    cari.setConnection(conn.get());
    cari.setSql(u"SELECT * FROM CARI ORDER BY CARIID"_s);
    ui::FieldBinder binder { &cari };
    QLineEdit unvan, notu;
    binder.bind(&unvan, u"UNVAN"_s);
    binder.bind(&notu, u"NOTU"_s);
    cari.open();

    unvan.selectAll();
    // The first key replaces the selected text, and typing stops counting at 225, so the last 92
    // of the 317 letters are dropped.
    QTest::keyClicks(&unvan, QString(317, u'A'));
    EXPECT_EQ(unvan.text().size(), 225);
    EXPECT_EQ(cari.fieldByName(u"UNVAN"_s)->asString(), QString(225, u'A'));
    notu.selectAll();
    QTest::keyClicks(&notu, QString(317, u'B')); // no width: no stop
    EXPECT_EQ(notu.text().size(), 317);
    // Discards the typed texts before the cursor moves to the next row.
    cari.cancel();

    cari.next();
    // QLineEdit cuts a text set beyond its maxLength, so the 225 limit has to give way here for
    // all 300 characters to show.
    EXPECT_EQ(unvan.text(), QString(300, u'U'));
}
