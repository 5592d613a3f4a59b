// The groups of cards over a real company database opened as the main connection: the window's
// logic (list, add, save, delete), the window itself driven through its controls, and the group
// filter of list screens.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GrupListU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "support/CompanyDbSupport.h"
#include "support/WidgetSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Checks card groups at three levels: the heading lookup alone, the window's logic called
// directly, and the window worked through its controls. Before each database test, a copy of the
// template database is connected and four rows are put into the Gruplar table. Results are then
// compared from two sides: stored() queries the table itself, while listed() reads the dataset the
// window shows. The window is one shared instance, so a test first gives it a kind through
// fnk_Hazirla or fnk_ShowForm before relying on its list.
TEST(GrupBaslik, CaptionAndTitlePerKind)
{
    // GelirGrup_1 is the one row whose title differs from its caption, so it alone would notice
    // the two fields being swapped. The last two rows fix the fallback: a kind that is not
    // recognised gives its own word plus " Grupları", and matching is case-sensitive, since
    // carigrup_1 falls back while CariGrup_1 does not.
    const struct {
        QString kind, caption, title;
    } cases[] = {
        { u"CariGrup_1"_s, u"Cari Hesap Grupları"_s, u"Cari Hesap Grupları"_s },
        { u"StokGrup_1"_s, u"Stok Grupları"_s, u"Stok Grupları"_s },
        { u"GelirGrup_1"_s, u"Gelir Grupları"_s, u"Gelir Gurupları"_s },
        { u"GiderGrup_1"_s, u"Gider Grupları"_s, u"Gider Grupları"_s },
        { u"PersonelGrup_1"_s, u"Personel Grupları"_s, u"Personel Grupları"_s },
        { u"KasiyerGrup_1"_s, u"Kasiyer Grupları"_s, u"Kasiyer Grupları"_s },
        { u"carigrup_1"_s, u"carigrup_1 Grupları"_s, u"carigrup_1 Grupları"_s },
        { u"BankaGrup_1"_s, u"BankaGrup_1 Grupları"_s, u"BankaGrup_1 Grupları"_s },
    };
    for (const auto& c : cases) {
        const GrupBaslik b = fnk_GrupBaslik(c.kind);
        EXPECT_EQ(b.caption, c.caption) << c.kind.toStdString();
        EXPECT_EQ(b.title, c.title) << c.kind.toStdString();
    }
}

namespace {

const QString kOdd = u"Müşteri'ler \"A\""_s; // a kind word with both quotes

class GrupListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QFile::copy does not overwrite, so this also stops the test if a data file is already
        // there. The copy has to be in place before the connection is opened on the next line.
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        // Insertion order matters: the combo test expects Toptancılar to have id 1 and Perakende
        // id 4. The deleted row and the row of another kind lie between them, so a query that
        // forgets either condition shows an extra name.
        const struct {
            QString kind, name;
            bool silindi;
        } rows[] = {
            { u"CariGrup_1"_s, u"Toptancılar"_s, false },
            { u"CariGrup_1"_s, u"Eski Bayiler"_s, true },
            { u"StokGrup_1"_s, u"Gıda"_s, false },
            { u"CariGrup_1"_s, u"Perakende"_s, false },
        };
        // The values are bound as parameters; the table prefix is part of an identifier, which
        // cannot be bound, so it is joined into the text.
        for (const auto& r : rows)
            DBConnInfo.AdoConn->exec(
                u"INSERT INTO "_s + AktifTabloOnEki + u"Gruplar (GRUP_TURKODU, GRUPADI, SILINDI) VALUES (?, ?, ?)"_s,
                { r.kind, r.name, r.silindi });
    }

    // GRUPADI of the kind's rows in the table, deleted ones marked with '*'.
    static QStringList stored(const QString& kind)
    {
        // Unlike listed(), this keeps deleted rows, so a test can tell a marked group from one
        // removed from the table. Ordering by GRUP_ID gives the names in the order they were
        // added.
        QStringList out;
        auto st = DBConnInfo.AdoConn->query(
            u"SELECT GRUPADI, SILINDI FROM "_s + AktifTabloOnEki + u"Gruplar WHERE GRUP_TURKODU=? ORDER BY GRUP_ID"_s,
            { kind });
        while (st->next())
            out << st->value(0).toString() + (st->value(1).toBool() ? u"*"_s : QString());
        return out;
    }

    static QStringList listed()
    {
        // Rows are read by number, and the current record must stay where it is: the delete tests
        // call this between two deletions and expect the second to act on the same row.
        QStringList out;
        db::Dataset& q = frmGrupList().adoGrupList;
        for (int i = 0; i < q.recordCount(); ++i)
            out << q.valueAt(i, q.fieldIndex(u"GRUPADI"_s)).toString();
        return out;
    }


    // As a fixture member it is built before SetUp runs and destroyed after TearDown, so it spans
    // the whole test.
    ProgramFolder folder { false };
};

} // namespace

TEST_F(GrupListTest, ListsTheUndeletedGroupsOfOneKind)
{
    ASSERT_TRUE(frmGrupList().fnk_Hazirla(u"CariGrup_1"_s));
    EXPECT_EQ(frmGrupList().baslik().title, u"Cari Hesap Grupları"_s);
    EXPECT_EQ(listed(), (QStringList { u"Toptancılar"_s, u"Perakende"_s }));
    // The same dataset is loaded again for another kind, and nothing of the first list may remain.
    ASSERT_TRUE(frmGrupList().fnk_Hazirla(u"StokGrup_1"_s));
    EXPECT_EQ(listed(), (QStringList { u"Gıda"_s }));
}

TEST_F(GrupListTest, AddWritesANamedGroupOfTheKindAndNewRowsStartWithDefaults)
{
    TfrmGrupList& f = frmGrupList();
    ASSERT_TRUE(f.fnk_Hazirla(u"StokGrup_1"_s));
    // A null name and one made only of spaces are both turned away, leaving the seeded row alone
    // in the table.
    f.yeniEkle(QString());
    f.yeniEkle(u"   "_s);
    EXPECT_EQ(stored(u"StokGrup_1"_s), (QStringList { u"Gıda"_s }));

    f.yeniEkle(u"Ali'nin \"özel\" rafı"_s);
    EXPECT_EQ(stored(u"StokGrup_1"_s), (QStringList { u"Gıda"_s, u"Ali'nin \"özel\" rafı"_s }));

    // A row appended in the grid.
    f.adoGrupList.append();
    EXPECT_EQ(f.adoGrupList.fieldByName(u"GRUPADI"_s)->asString(), u"GRUP ADI GİRİN"_s);
    EXPECT_EQ(f.adoGrupList.fieldByName(u"GRUP_TURKODU"_s)->asString(), u"StokGrup_1"_s);
    // Nothing has posted the appended row yet, so kaydet() must do it. stored() finds the row only
    // if the default kind was written along with the default name.
    f.kaydet();
    EXPECT_EQ(stored(u"StokGrup_1"_s).last(), u"GRUP ADI GİRİN"_s);
}

TEST_F(GrupListTest, SaveWritesTheEditedName)
{
    TfrmGrupList& f = frmGrupList();
    ASSERT_TRUE(f.fnk_Hazirla(u"CariGrup_1"_s));
    // The last listed row is Perakende, as the deleted Eski Bayiler is not in the dataset.
    f.adoGrupList.last();
    f.adoGrupList.edit();
    f.adoGrupList.fieldByName(u"GRUPADI"_s)->setValue(u"Perakende Satış"_s);
    // The record is still in edit state here; kaydet() posts it without a separate post() call.
    f.kaydet();
    EXPECT_EQ(stored(u"CariGrup_1"_s), (QStringList { u"Toptancılar"_s, u"Eski Bayiler*"_s, u"Perakende Satış"_s }));
}

TEST_F(GrupListTest, DeleteAsksThenMarksTheGroupAndDropsItFromListAndFilter)
{
    TfrmGrupList& f = frmGrupList();
    ASSERT_TRUE(f.fnk_Hazirla(u"CariGrup_1"_s));
    {
        // The block ends this script before the next one begins, so the single question counted
        // here belongs to the first attempt alone.
        Dialogs::ScriptedAnswers script { Dialogs::mrNo };
        f.kayitSil();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, u"Grup Kartını SİLmek istiyor musunuz?"_s);
        EXPECT_EQ(script.shown()[0].dlgType, DlgType::Warning);
        EXPECT_EQ(script.shown()[0].buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
    }
    EXPECT_EQ(listed().size(), 2);

    Dialogs::ScriptedAnswers script { Dialogs::mrYes };
    f.kayitSil(); // the first row
    // Deleting sets SILINDI and leaves the row in the table, hence the '*' on Toptancılar instead
    // of a missing name.
    EXPECT_EQ(stored(u"CariGrup_1"_s), (QStringList { u"Toptancılar*"_s, u"Eski Bayiler*"_s, u"Perakende"_s }));
    EXPECT_EQ(listed(), (QStringList { u"Perakende"_s }));
    QComboBox cb;
    f.fnkCB_GrupSec(&cb, u"CariGrup_1"_s);
    // Two entries: the "Tümü" line and the one group left.
    EXPECT_EQ(cb.count(), 2);
    EXPECT_EQ(cb.itemText(1), u"Perakende"_s);
}

TEST_F(GrupListTest, DeleteFromAnEmptyListOnlySaysSo)
{
    // No answer is queued, because an empty list should bring up a message and no question; the
    // unscripted() check at the end confirms it.
    Dialogs::ScriptedAnswers script;
    ASSERT_TRUE(frmGrupList().fnk_Hazirla(u"KasiyerGrup_1"_s));
    frmGrupList().kayitSil();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, Dialogs::Shown::Kind::Message);
    EXPECT_EQ(script.shown()[0].text, u"Silinecek Kayda Rastlanmadı."_s);
    EXPECT_EQ(script.unscripted(), 0);
}

TEST_F(GrupListTest, FilterComboHoldsAllThenTheGroupsAndKeepsTheSelectedGroup)
{
    QComboBox cb;
    ASSERT_TRUE(frmGrupList().fnkCB_GrupSec(&cb, u"PersonelGrup_1"_s));
    // A kind without groups still gets the "Tümü" entry, whose data is 0.
    EXPECT_EQ(comboItems(cb), (QStringList { u"Tümü=0"_s }));

    frmGrupList().fnkCB_GrupSec(&cb, u"CariGrup_1"_s);
    EXPECT_EQ(comboItems(cb), (QStringList { u"Tümü=0"_s, u"Toptancılar=1"_s, u"Perakende=4"_s }));

    // Reloaded each time it drops down: the user's choice stays, and nothing is signalled.
    cb.setCurrentIndex(2);
    QSignalSpy spy(&cb, &QComboBox::currentIndexChanged);
    // SILINDI is left out of this insert, and the new group must still count as undeleted.
    DBConnInfo.AdoConn->exec(
        u"INSERT INTO "_s + AktifTabloOnEki + u"Gruplar (GRUP_TURKODU, GRUPADI) VALUES ('CariGrup_1', 'Bayiler')"_s);
    frmGrupList().fnkCB_GrupSec(&cb, u"CariGrup_1"_s);
    EXPECT_EQ(cb.count(), 4);
    // The selection is checked by its id, 4 for Perakende, and not by its index, so the test holds
    // wherever Bayiler lands in the list.
    EXPECT_EQ(cb.currentData().toInt(), 4);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(GrupListTest, QuotesInKindWordsAndNamesStayValues)
{
    TfrmGrupList& f = frmGrupList();
    ASSERT_TRUE(f.fnk_Hazirla(kOdd));
    EXPECT_EQ(f.baslik().caption, kOdd + u" Grupları"_s);
    // Joined into the SQL text, the apostrophe would end the literal and the dashes would comment
    // out the rest. Getting back exactly this one name shows that both it and the kind travelled
    // as values.
    f.yeniEkle(u"O\"Neil' or 1=1 --"_s);
    ASSERT_TRUE(f.fnk_Hazirla(kOdd));
    EXPECT_EQ(listed(), (QStringList { u"O\"Neil' or 1=1 --"_s }));
    EXPECT_EQ(stored(kOdd), listed());

    QComboBox cb;
    ASSERT_TRUE(f.fnkCB_GrupSec(&cb, kOdd));
    EXPECT_EQ(cb.count(), 2);
    EXPECT_EQ(cb.itemText(1), u"O\"Neil' or 1=1 --"_s);
}

namespace {

// The window of the shared instance, driven through its controls; hidden again after each test.
class GrupPencereTest : public GrupListTest {
protected:
    // The window outlives the test. Left visible, it would make fnk_ShowForm in a later test
    // return at once instead of running modally.
    void TearDown() override { w.hide(); }

    template <class T> T* child(const char16_t* name) const
    {
        T* c = w.findChild<T*>(QString::fromUtf16(name));
        // ASSERT_TRUE cannot be used in a function that returns a value, so a missing control is
        // reported by name and null is returned.
        EXPECT_TRUE(c) << QString::fromUtf16(name).toStdString();
        return c;
    }
    void click(const char16_t* button) const { child<QToolButton>(button)->click(); }

    TfrmGrupList& w = frmGrupList();
};

} // namespace

TEST_F(GrupPencereTest, ShowsModallyWithTheKindsCaptionAndTitleAndTheClosePictureCloses)
{
    struct Seen {
        bool modal = false;
        QString caption, title;
        QStringList names;
    } seen;
    // fnk_ShowForm blocks until the window closes, so the checks are queued beforehand and run
    // inside its modal loop; seen carries what they found out to the expectations below.
    QTimer::singleShot(0, &w, [&] {
        seen = { w.isVisible() && w.isModal(), w.windowTitle(), child<QLabel>(u"lblBaslik")->text(), listed() };
        auto* x = child<QLabel>(u"imgKapat");
        QTest::mouseClick(x, Qt::LeftButton, {}, x->rect().center());
        if (w.isVisible())
            w.reject(); // the picture failed: end the modal loop anyway
    });
    EXPECT_EQ(w.fnk_ShowForm(u"GelirGrup_1"_s), 0);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.caption, u"Gelir Grupları"_s);
    EXPECT_EQ(seen.title, u"Gelir Gurupları"_s);
    EXPECT_TRUE(seen.names.isEmpty());
    EXPECT_FALSE(w.isVisible());

    // Asked again while showing, it takes the new kind and returns at once.
    w.show();
    // No closing action is queued this time, so a second modal loop would hang the test here.
    w.fnk_ShowForm(u"CariGrup_1"_s);
    EXPECT_EQ(w.windowTitle(), u"Cari Hesap Grupları"_s);
    EXPECT_EQ(child<QLabel>(u"lblBaslik")->text(), u"Cari Hesap Grupları"_s);
    EXPECT_EQ(listed(), (QStringList { u"Toptancılar"_s, u"Perakende"_s }));
    w.fnk_ShowForm(u"BankaGrup_1"_s);
    EXPECT_EQ(w.windowTitle(), u"BankaGrup_1 Grupları"_s);
    EXPECT_EQ(child<QLabel>(u"lblBaslik")->text(), u"BankaGrup_1 Grupları"_s);
    click(u"btnKapat");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(GrupPencereTest, GridShowsTheNameToEditAndTheKindReadOnly)
{
    ASSERT_TRUE(w.fnk_Hazirla(u"CariGrup_1"_s));
    auto* grid = child<ui::DataGrid>(u"grdGrupList");
    QStringList shown;
    // Hidden fields are skipped, so the expected list fixes both which columns show and their
    // order.
    for (const QString& f : grid->columnFields())
        if (grid->columnVisible(f))
            shown << f + u'=' + grid->columnCaption(f);
    EXPECT_EQ(shown, (QStringList { u"GRUPADI=Gruba Bir İsim Girin"_s, u"GRUP_TURKODU=GRUP TÜRÜ"_s }));
    EXPECT_EQ(grid->editMode(), ui::GridEditMode::EditAppend);
    const db::DatasetModel* m = grid->model();
    EXPECT_TRUE(m->flags(m->index(0, m->columnOfField(u"GRUPADI"_s))) & Qt::ItemIsEditable);
    // The grid as a whole allows editing and appending, so the kind column has to be made
    // read-only by itself.
    EXPECT_FALSE(m->flags(m->index(0, m->columnOfField(u"GRUP_TURKODU"_s))) & Qt::ItemIsEditable);
    EXPECT_EQ(grid->displayText(1, u"GRUP_TURKODU"_s), u"CariGrup_1"_s);

    const struct {
        const char16_t* name;
        QString text;
    } buttons[] = { { u"btnYeniEkle", u" YENİ EKLE "_s }, { u"btnKaydet", u"  KAYDET  "_s },
        { u"btnSil", u" KAYIT SİL "_s }, { u"btnKapat", u"  KAPAT  "_s } };
    for (const auto& b : buttons)
        EXPECT_EQ(child<QToolButton>(b.name)->text(), b.text);
}

TEST_F(GrupPencereTest, AddButtonTakesTheAnsweredNameOnly)
{
    ASSERT_TRUE(w.fnk_Hazirla(u"StokGrup_1"_s));
    Dialogs::ScriptedAnswers script;
    // The three answers are used in this order, one for each click: cancelled, accepted but empty,
    // and a real name. Only the last may reach the table.
    script.pushTextCancel();
    script.pushText(QString());
    script.pushText(u"İçecekler"_s);
    for (int i = 0; i < 3; ++i)
        click(u"btnYeniEkle");
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].title, u"Grup Ekle"_s);
    EXPECT_EQ(script.shown()[0].text, u"Grup Adı Girin"_s);
    EXPECT_EQ(stored(u"StokGrup_1"_s), (QStringList { u"Gıda"_s, u"İçecekler"_s }));
    EXPECT_EQ(listed(), (QStringList { u"Gıda"_s, u"İçecekler"_s }));
}

TEST_F(GrupPencereTest, DeleteButtonMarksTheCurrentGroupOnYes)
{
    ASSERT_TRUE(w.fnk_Hazirla(u"CariGrup_1"_s));
    // Perakende becomes current, and the refused first click must leave it so for the second.
    w.adoGrupList.last();
    Dialogs::ScriptedAnswers script { Dialogs::mrNo, Dialogs::mrYes };
    click(u"btnSil");
    EXPECT_EQ(listed().size(), 2);
    click(u"btnSil");
    EXPECT_EQ(script.texts(),
        (QStringList { u"Grup Kartını SİLmek istiyor musunuz?"_s, u"Grup Kartını SİLmek istiyor musunuz?"_s }));
    EXPECT_EQ(stored(u"CariGrup_1"_s), (QStringList { u"Toptancılar"_s, u"Eski Bayiler*"_s, u"Perakende*"_s }));
    EXPECT_EQ(listed(), (QStringList { u"Toptancılar"_s }));
}

TEST_F(GrupPencereTest, SaveButtonStoresTheNameStillBeingTyped)
{
    ASSERT_TRUE(w.fnk_Hazirla(u"CariGrup_1"_s));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* grid = child<ui::DataGrid>(u"grdGrupList");
    QTableView* view = grid->view();
    // Row 1 is Perakende, counting only the undeleted groups.
    const QModelIndex cell = grid->model()->index(1, grid->model()->columnOfField(u"GRUPADI"_s));
    view->setFocus();
    view->setCurrentIndex(cell);
    view->edit(cell);
    // indexWidget returns the editor that edit() opened; null means the view refused to edit the
    // cell.
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    ASSERT_TRUE(editor);
    editor->setText(u"Perakende Satış"_s);
    auto* kaydet = child<QToolButton>(u"btnKaydet");
    // The new text is still only in the line editor when the button is pressed, so it has to be
    // brought into the dataset before the record is saved.
    QTest::mouseClick(kaydet, Qt::LeftButton, {}, kaydet->rect().center());
    EXPECT_EQ(stored(u"CariGrup_1"_s), (QStringList { u"Toptancılar"_s, u"Eski Bayiler*"_s, u"Perakende Satış"_s }));
}
