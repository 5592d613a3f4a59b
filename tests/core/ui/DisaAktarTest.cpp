// The export window over a caller's grid: the copy grid takes the caller's visible columns in
// their order, computed ones too, a grid filtered to three rows exports three rows in every format
// with money as the grid shows it and keeps its rows afterwards, file names get their extensions,
// the window's messages, cancels and failures.
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "platform/RowSetSupport.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/export/ExportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/UrlOpener.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;

namespace {

// Drives the export window against an in-memory dataset of five rows behind a caller's grid, and
// checks both what the window shows and which files it leaves in a temporary folder. The fixture
// builds the dataset and the grid, reaches the export form by reference, and swaps the program's
// opener for one that records paths instead of starting a program. Scripted answers stand in for
// the save prompts, so they have to be pushed before the action that asks. A test either opens the
// window modally and clicks in it from a timer, or calls kolonlariKur first and then an export
// method directly.
class DisaAktarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.addField(u"KOD"_s, FieldType::String, 20);
        m.addField(u"UNVAN"_s, FieldType::String, 50);
        m.addField(u"BAKIYE"_s, FieldType::Float);
        m.addField(u"GIZLI"_s, FieldType::String, 10);
        m.createDataSet();
        // Balances are chosen so that "BAKIYE > 0" keeps rows 001, 003 and 005: the negative and
        // the zero one both fall out. The semicolon in the first name collides with the CSV
        // separator, and the Turkish letters test the encoding.
        dbtest::appendRows(m,
            {
                { u"001"_s, u"Ağaç; Ltd."_s, 1250.5, u"a"_s },
                { u"002"_s, u"Işık"_s, -4.0, u"b"_s },
                { u"003"_s, u"Çınar"_s, 7.0, u"c"_s },
                { u"004"_s, u"Öz"_s, 0.0, u"d"_s },
                { u"005"_s, u"Şen"_s, 1.0, u"e"_s },
            });
        grid.setDataSet(&m);
        grid.setColumnVisible(u"GIZLI"_s, false);
        grid.setColumnCaption(u"UNVAN"_s, u"Ünvanı"_s);
        grid.setColumnDisplayFormat(u"BAKIYE"_s, u"###,###,##0.00"_s);
        grid.moveColumn(u"BAKIYE"_s, 0);
        // A running balance the grid's model computes, as the movement lists have.
        grid.model()->addComputedColumn(
            u"KALAN"_s,
            [](const db::DatasetModel& model, int row, const QVariant& above) {
                // The value of the row above is the total so far; on the first row it is expected
                // to count as 0, so the column starts at 1250.5 and then gives 1246.5 after the
                // -4.
                return above.toDouble() + model.fieldValue(row, u"BAKIYE"_s).toDouble();
            },
            true, u"###,###,##0.00"_s);
        // The path is recorded before the answer is given, so a refused opening is in the list
        // too. openerWorks is read at the time of the call, which lets a test change it after
        // SetUp.
        previousOpener = ui::setUrlOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return openerWorks;
        });
    }
    void TearDown() override
    {
        ui::setUrlOpener(previousOpener);
        // The form is not owned by the fixture while m is, so the copy grid has to let go of m
        // before m is destroyed.
        w.AktarGridComp()->setDataSet(nullptr);
    }
    template <class T> T* child(const char16_t* name) const
    {
        T* c = w.findChild<T*>(QString::fromUtf16(name));
        EXPECT_TRUE(c) << QString::fromUtf16(name).toStdString();
        return c;
    }
    QStringList shownColumns() const
    {
        QStringList out;
        for (const QString& f : w.AktarGridComp()->columnFields())
            if (w.AktarGridComp()->columnVisible(f))
                out << f + u'=' + w.AktarGridComp()->columnCaption(f);
        return out;
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    // Declared before the grid that points to it, so the grid is destroyed first.
    db::MemDataset m;
    ui::DataGrid grid;
    TFAktarGridForm& w = FAktarGridForm();
    QTemporaryDir dir;
    QStringList opened;
    bool openerWorks = true;
    ui::UrlOpener previousOpener;
};

} // namespace

TEST_F(DisaAktarTest, AFilteredGridExportsItsRowsInEveryFormatAndKeepsThemAfterwards)
{
    // The grid's filter acts on the dataset itself, which is why the record count of m drops from
    // 5 to 3.
    grid.setFilterText(u"BAKIYE > 0"_s);
    ASSERT_EQ(m.recordCount(), 3);
    Dialogs::ScriptedAnswers script;
    script.pushText(file(u"liste"_s)); // workbook: ".xlsx" added
    script.pushText(file(u"liste.csv"_s));
    script.pushText(file(u"liste.doc"_s)); // the old Word name: ".docx" in its place
    script.pushText(file(u"liste"_s)); // page: ".html" added

    struct Seen {
        bool modal = false;
        QString caption;
        QStringList columns;
        int rowsShown = 0;
    } seen;
    // Has to be queued before fnkAktarFormAc, which does not return until the window is closed;
    // the lambda runs inside that call. What it sees is kept in seen and compared afterwards.
    QTimer::singleShot(0, &w, [&] {
        seen = { w.isVisible() && w.isModal(), w.windowTitle(), shownColumns(), m.recordCount() };
        const QList<QAction*> excel = w.popExcelGonder()->actions();
        EXPECT_EQ(excel.value(0)->text(), u"Excel XLS gönder"_s);
        EXPECT_EQ(excel.value(1)->text(), u"Excel CSV Gönder"_s);
        excel.value(0)->trigger();
        excel.value(1)->trigger();
        child<QPushButton>(u"btnAktarWord")->click();
        child<QPushButton>(u"btnAktarHTML")->click();
        child<QPushButton>(u"btnKapat")->click();
        // If the close button failed to close the window, the modal call would never return and
        // the test would hang instead of failing.
        if (w.isVisible())
            w.reject();
    });
    EXPECT_TRUE(w.fnkAktarFormAc(grid).isEmpty());

    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.caption, u"Liste Aktarımı"_s);
    EXPECT_EQ(seen.columns, (QStringList { u"BAKIYE=BAKIYE"_s, u"KOD=KOD"_s, u"UNVAN=Ünvanı"_s, u"KALAN=KALAN"_s }));
    EXPECT_EQ(seen.rowsShown, 3);

    // Three data rows (and the caption row) in every format.
    const QString xlsx = file(u"liste.xlsx"_s);
    EXPECT_EQ(xtest::count(xtest::zipEntry(xlsx, "xl/worksheets/sheet1.xml"), "<row "), 4);
    QFile csv(file(u"liste.csv"_s));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The bytes are a single-byte Turkish encoding, with \xDC for Ü and \xFD for ı. Letters that
    // are also hex digits are written as escapes (\x61, \x65), since a hex escape would otherwise
    // swallow them. The semicolon inside the name has become a blank, hence two blanks before
    // "Ltd.". KALAN runs over the filtered rows alone: 1250.5, then +7 = 1257.5, then +1 = 1258.5.
    EXPECT_EQ(csv.readAll(),
        QByteArray("BAKIYE;KOD;\xDCnvan\xFD;KALAN\r\n"
                   "1.250,50;001;A\xF0\x61\xE7  Ltd.;1.250,50\r\n"
                   "7,00;003;\xC7\xFDnar;1.257,50\r\n"
                   "1,00;005;\xDE\x65n;1.258,50\r\n"));
    const QByteArray word = xtest::zipEntry(file(u"liste.docx"_s), "word/document.xml");
    EXPECT_EQ(xtest::count(word, "<w:tr>"), 4);
    EXPECT_TRUE(QString::fromUtf8(word).contains(u"<w:t xml:space=\"preserve\">Çınar</w:t>"_s));
    QFile html(file(u"liste.html"_s));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_EQ(xtest::count(html.readAll(), "<tr>"), 4);

    EXPECT_EQ(opened, QStringList { xlsx }); // the workbook is left open to the user
    // Four save prompts and three messages, seven texts in order. The workbook has no message
    // because the opener accepted it.
    EXPECT_EQ(script.texts(),
        (QStringList {
            u"Liste Aktarımı"_s,
            u"Liste Aktarımı"_s,
            u"Kayıtlar Başarıyla Dışa Aktarıldı."_s,
            u"Liste Aktarımı"_s,
            file(u"liste.docx"_s) + u"\nMicrosoft Word belgesi olarak kaydedildi."_s,
            u"Liste Aktarımı"_s,
            file(u"liste.html"_s) + u"\nHTML Web belgesi olarak kaydedildi."_s,
        }));

    // Closed: the caller's grid keeps its filter and rows, and nothing else filters its dataset.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(child<QProgressBar>(u"ProgressBarX")->value(), 0);
    EXPECT_EQ(w.AktarGridComp()->dataSet(), nullptr);
    EXPECT_EQ(m.recordCount(), 3);
    // Taking the caller's filter away brings back the full five rows, which a filter left behind
    // by the copy grid would prevent.
    grid.setFilterText({});
    EXPECT_EQ(m.recordCount(), 5);
}

TEST_F(DisaAktarTest, EachCallerGetsItsOwnColumnsInItsOrder)
{
    w.kolonlariKur(grid);
    EXPECT_EQ(shownColumns(), (QStringList { u"BAKIYE=BAKIYE"_s, u"KOD=KOD"_s, u"UNVAN=Ünvanı"_s, u"KALAN=KALAN"_s }));
    // The copy shows money as the caller does.
    EXPECT_EQ(w.AktarGridComp()->displayText(0, u"BAKIYE"_s), u"1.250,50"_s);
    // Without a filter the second row counts the negative balance: 1250.5 - 4 = 1246.5.
    EXPECT_EQ(w.AktarGridComp()->displayText(1, u"KALAN"_s), u"1.246,50"_s);

    // Another caller showing the column an earlier one hid, with other captions and order.
    ui::DataGrid other;
    // This grid shares the dataset but not the computed column, which was added to the first
    // grid's model, so KALAN must be gone from the copy. UNVAN likewise falls back to its field
    // name as caption.
    other.setDataSet(&m);
    other.setColumnVisible(u"BAKIYE"_s, false);
    other.setColumnCaption(u"GIZLI"_s, u"Not"_s);
    other.moveColumn(u"GIZLI"_s, 0);
    w.kolonlariKur(other);
    EXPECT_EQ(shownColumns(), (QStringList { u"GIZLI=Not"_s, u"KOD=KOD"_s, u"UNVAN=UNVAN"_s }));
}

// Without a program for workbooks the file still lies where it was saved, and the user is told where.
TEST_F(DisaAktarTest, AWorkbookNothingCanOpenNamesWhereItWasSaved)
{
    w.kolonlariKur(grid);
    openerWorks = false;
    Dialogs::ScriptedAnswers script;
    script.pushText(file(u"liste.xlsx"_s));
    w.aktarExcel();
    EXPECT_EQ(opened, QStringList { file(u"liste.xlsx"_s) });
    EXPECT_TRUE(QFile::exists(file(u"liste.xlsx"_s)));
    EXPECT_EQ(script.texts(),
        (QStringList { u"Liste Aktarımı"_s,
            file(u"liste.xlsx"_s) + u"\nExcel dosyası olarak kaydedildi; açacak bir program bulunamadı."_s }));
}

TEST_F(DisaAktarTest, CancelWritesNothingAndAFailureIsShownWithThePanelEnabledAgain)
{
    w.kolonlariKur(grid);
    // A plain file under the name the paths below use as a folder makes creating anything beneath
    // it fail, whatever rights the user has.
    QFile blocker(file(u"dosya"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Dialogs::ScriptedAnswers script;
    script.pushTextCancel();
    w.aktarCSV();
    script.pushText(file(u"dosya/liste.csv"_s));
    w.aktarCSV();
    script.pushText(file(u"dosya/liste.xlsx"_s));
    w.aktarExcel();

    // Index 0 is the cancelled prompt, 1 and 2 the CSV prompt with its error, 3 and 4 the workbook
    // prompt with its error.
    ASSERT_EQ(script.shown().size(), 5u);
    EXPECT_EQ(script.shown()[2].kind, Dialogs::Shown::Kind::Error);
    EXPECT_TRUE(script.shown()[2].text.contains(u"dosyası oluşturulamadı"_s)) << script.shown()[2].text.toStdString();
    EXPECT_EQ(script.shown()[4].kind, Dialogs::Shown::Kind::Error);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(child<QWidget>(u"PNLButonLar")->isEnabled());
    EXPECT_EQ(w.windowTitle(), u"Liste Aktarımı"_s);
    // Hidden entries are listed as well, so a half-written or temporary file left by a failed
    // export would show up beside the blocker.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { u"dosya"_s });
}
