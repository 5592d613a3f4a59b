// The main window (caption, status strip, close question, F11), its tabs, the client/local
// decision with the identity file, the start-up's wizard marker, the open-form registry, the
// splash window and the look.
#include "core/AnaFormIslem.h"
#include "core/Baslangic.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/DbKurulum.h"
#include "core/data/FonkDB.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormListControlU.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/mainLoadU.h"
#include "platform/db/DbError.h"
#include "platform/util/IniFile.h"
#include "support/ProgramFolderSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A tabbed form that may hold unsaved work: it refuses its close while `kirli` is set.
class OrnekForm : public QWidget {
public:
    // Both values are used when the form is docked: frmCariList gives the page name
    // pform_frmCariList, and the title becomes the tab's caption.
    OrnekForm(const QString& ad, const QString& baslik)
    {
        setObjectName(ad);
        setWindowTitle(baslik);
    }
    bool kirli = false;
    // Tells a close that was never requested (0) from one that reached the form and was refused or
    // accepted (1 or more).
    int kapatmaIstegi = 0;

protected:
    // A close event arrives accepted, so doing nothing lets the form close. Ignoring it makes
    // QWidget::close() return false, which is how the form vetoes its closing.
    void closeEvent(QCloseEvent* e) override
    {
        ++kapatmaIstegi;
        if (kirli)
            e->ignore();
    }
};

// A control by its given name.
template <class T = QWidget>
T* kontrol(const QObject& form, const QString& ad)
{
    // Searches all descendants, not just direct children. A miss is reported with the control's
    // name and still returns null, so a caller that uses the result directly needs the control to
    // exist.
    T* w = form.findChild<T*>(ad);
    if (!w)
        ADD_FAILURE() << "no control " << ad.toStdString();
    return w;
}

// A file that cannot be opened reads as empty text, so a comparison with the expected content
// fails.
QString dosyaMetni(const QString& yol)
{
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

class AnaFormTabs : public ::testing::Test {
protected:
    TfrmAnaForm ana;
    QTabWidget* pc() { return kontrol<QTabWidget>(ana, u"pageCtrlMain"_s); }
    QStringList sayfalar()
    {
        // Lists the pages in tab order as "name|caption", so one comparison covers count, order,
        // names and captions.
        QStringList out;
        for (int i = 0; i < pc()->count(); ++i)
            out << pc()->widget(i)->objectName() + u'|' + pc()->tabText(i);
        return out;
    }
};

TEST_F(AnaFormTabs, OnePagePerFormAndASecondShowOnlyActivates)
{
    // The form is on the stack although a page becomes its parent. It is destroyed before the
    // fixture's window, and Qt then takes it out of its parent, so it is not deleted twice.
    OrnekForm cari(u"frmCariList"_s, u"Cari Listesi"_s);
    cari.setToolTip(u"Cari kartlar"_s);
    ana.fnk_TabForm_Show(&cari, true);
    cari.show();
    EXPECT_EQ(sayfalar(), (QStringList{u"tabmain_start| BAŞLANGIÇ "_s, u"pform_frmCariList|Cari Listesi"_s}));
    EXPECT_EQ(pc()->tabToolTip(1), u"Cari kartlar"_s);
    // Docking turns the former top-level window into a child of the page.
    EXPECT_EQ(cari.parentWidget(), pc()->widget(1));
    EXPECT_FALSE(cari.isWindow());
    // isHidden() is used because the main window itself is not shown here: isVisible() would be
    // false for each control, whatever its own state.
    EXPECT_FALSE(kontrol<QToolButton>(ana, u"btnMainMenu"_s)->isHidden()); // shown on a form page

    pc()->setCurrentIndex(0);
    EXPECT_TRUE(kontrol<QToolButton>(ana, u"btnMainMenu"_s)->isHidden()); // hidden on the start page
    // Showing a docked form again must find its page. The count stays 2 and the current page goes
    // from 0 back to 1.
    ana.fnk_TabForm_Show(&cari, true);
    EXPECT_EQ(pc()->count(), 2);
    EXPECT_EQ(pc()->currentIndex(), 1);
    EXPECT_EQ(ana.fnk_TabFind(&cari), pc()->widget(1));
    EXPECT_EQ(ana.fnk_TabFindName(u"pform_frmCariList"_s), pc()->widget(1));
    EXPECT_EQ(ana.fnk_TabFindName(u"pform_yok"_s), nullptr);
    EXPECT_EQ(ana.fnk_TabFind(nullptr), nullptr);
}

TEST_F(AnaFormTabs, ClosingAsksAndKeepsTheFormAliveForANewPage)
{
    auto* kasa = new OrnekForm(u"frmKasaList"_s, u"Kasa Listesi"_s);
    // Becomes null when the form is destroyed, so its survival can be checked without touching
    // freed memory.
    QPointer<OrnekForm> guard(kasa);
    ana.fnk_TabForm_Show(kasa);
    kasa->show();
    {
        // "No" leaves the page in place. The close counter below stays 0, which shows that the
        // question comes before the form is asked to close.
        Dialogs::ScriptedAnswers script{Dialogs::mrNo};
        ana.fnk_TabForm_Close(kasa);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, u"Kasa Listesi\rKapatmak istiyor musunuz?"_s);
        EXPECT_EQ(script.shown()[0].dlgType, DlgType::Warning);
        EXPECT_EQ(script.shown()[0].buttons, (QStringList{u"Evet"_s, u"Hayır"_s}));
    }
    EXPECT_EQ(pc()->count(), 2);
    EXPECT_EQ(kasa->kapatmaIstegi, 0);

    {
        // The tab's own close button asks the same question.
        Dialogs::ScriptedAnswers script{Dialogs::mrYes};
        // Page 0 is the start page, so the form just docked is page 1.
        emit pc()->tabCloseRequested(1);
        EXPECT_EQ(script.texts(), (QStringList{u"Kasa Listesi\rKapatmak istiyor musunuz?"_s}));
    }
    // No event loop runs in this test, so deferred deletions are carried out by hand. Only after
    // this does the guard prove something: a form still inside a deleted page would be gone now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pc()->count(), 1);
    ASSERT_TRUE(guard); // the page went, its form did not
    EXPECT_EQ(kasa->parentWidget(), nullptr);
    EXPECT_TRUE(kasa->isHidden());
    EXPECT_EQ(kasa->kapatmaIstegi, 1);

    // The title is changed while the form has no page. The new page must take its caption from the
    // form at that moment, not from the earlier docking.
    kasa->setWindowTitle(u"Kasa ve Bankalar"_s);
    ana.fnk_TabForm_Show(kasa);
    EXPECT_EQ(sayfalar().last(), u"pform_frmKasaList|Kasa ve Bankalar"_s);
    delete kasa;
}

TEST_F(AnaFormTabs, StartPageNeverClosesAndAFormWithUnsavedWorkKeepsItsPage)
{
    Dialogs::ScriptedAnswers script;
    // Each question would be answered with "Yes", so an empty list of dialogs proves that the
    // start page was refused before anything was asked.
    script.setDefaultAnswer(Dialogs::mrYes);
    bool canClose = true;
    ana.pageCtrlMainCanCloseEx(0, canClose);
    EXPECT_FALSE(canClose);
    emit pc()->tabCloseRequested(0);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(pc()->tabBar()->tabButton(0, QTabBar::RightSide), nullptr);

    OrnekForm fatura(u"frmFaturaGiris"_s, u"Fatura"_s);
    fatura.kirli = true;
    ana.fnk_TabForm_Show(&fatura);
    fatura.show();
    ana.fnk_TabForm_Close(&fatura);
    // The question was answered with "Yes", yet the form ignored its close event. It must stay
    // docked and visible, with both pages still there.
    EXPECT_EQ(pc()->count(), 2);
    EXPECT_EQ(fatura.parentWidget(), pc()->widget(1));
    EXPECT_FALSE(fatura.isHidden());
}

TEST_F(AnaFormTabs, MiddleClickClosesATab)
{
    OrnekForm stok(u"frmStokList"_s, u"Stok Listesi"_s);
    ana.fnk_TabForm_Show(&stok);
    // The window is sized and shown first, because the click needs the real position of the tab.
    ana.resize(1000, 600);
    ana.show();
    Dialogs::ScriptedAnswers script{Dialogs::mrYes};
    QTabBar* bar = pc()->tabBar();
    QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(script.texts(), (QStringList{u"Stok Listesi\rKapatmak istiyor musunuz?"_s}));
    EXPECT_EQ(pc()->count(), 1);
    // The start page's tab ignores it.
    QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(0).center());
    // Still the one question from the first click: the click on tab 0 asked nothing.
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(AnaFormTabs, ReCreateFreesThePageAndTheForm)
{
    // The test never deletes this form itself; the guard shows whether the call did.
    QPointer<QWidget> perk = new OrnekForm(u"frmPerkSatis"_s, u"Perakende Satış"_s);
    ana.fnk_TabForm_Show(perk);
    // Takes the form's own object name, without the pform_ prefix of the page. The guard is
    // checked right after, with no deferred deletions processed, so the form has to be deleted
    // within the call.
    ana.fnk_TabReCreate(u"frmPerkSatis"_s);
    EXPECT_TRUE(perk.isNull());
    EXPECT_EQ(pc()->count(), 1);
    ana.fnk_TabReCreate(u"frmPerkSatis"_s); // nothing left: nothing happens

    // A form that is not on a page is found among the windows.
    QPointer<QWidget> yalniz = new OrnekForm(u"frmYalniz"_s, u"Yalnız"_s);
    ana.fnk_TabReCreate(u"frmYalniz"_s);
    EXPECT_TRUE(yalniz.isNull());
}

// A screen is one instance for the run: the window that docked it does not take it along.
TEST(AnaForm, AScreenDockedInAPageOutlivesTheWindow)
{
    QPointer<QWidget> stok = new OrnekForm(u"frmStokList"_s, u"Stok Listesi"_s);
    {
        TfrmAnaForm ana;
        // The window is destroyed at the end of this block while the form is still docked. It has
        // to release the form first, since Qt deletes the children of a destroyed widget.
        ana.fnk_TabForm_Show(stok);
        ASSERT_NE(stok->parentWidget(), nullptr);
    }
    // An ASSERT, because the lines below use the form and must not run if it is gone.
    ASSERT_FALSE(stok.isNull());
    EXPECT_EQ(stok->parentWidget(), nullptr);
    EXPECT_TRUE(stok->isHidden());
    delete stok;
}

TEST(AnaForm, CloseQuestionAndTheTabbedFormsOwnChecks)
{
    const struct {
        int cevap;
        bool kapanir;
    } cases[] = {{Dialogs::mrYes, true}, {Dialogs::mrNo, false}, {Dialogs::mrCancel, true}};
    // Only "No" keeps the program open; a cancelled question closes it just as "Yes" does. Each
    // case gets its own window and its own script.
    for (const auto& c : cases) {
        TfrmAnaForm ana;
        ana.show();
        Dialogs::ScriptedAnswers script{c.cevap};
        EXPECT_EQ(ana.close(), c.kapanir) << c.cevap;
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, u"Programı Kapatmak İstediğinize Emin misiniz?\r"_s);
        EXPECT_EQ(script.shown()[0].dlgType, DlgType::Warning);
        EXPECT_EQ(script.shown()[0].buttons, (QStringList{u"Evet"_s, u"Hayır"_s}));
    }

    // "Evet", but a form with unsaved work refuses: the program stays, on that form's page.
    TfrmAnaForm ana;
    OrnekForm temiz(u"frmTemiz"_s, u"Temiz"_s), kirli(u"frmKirli"_s, u"Kirli"_s);
    kirli.kirli = true;
    // Docked and shown as their openers do.
    for (OrnekForm* f : {&kirli, &temiz}) {
        ana.fnk_TabForm_Show(f);
        f->show();
    }
    ana.show();
    Dialogs::ScriptedAnswers script{Dialogs::mrYes};
    EXPECT_FALSE(ana.close());
    EXPECT_EQ(kontrol<QTabWidget>(ana, u"pageCtrlMain"_s)->currentWidget(), ana.fnk_TabFind(&kirli));
    // The clean form was closed once and lost its page, although the program as a whole stays
    // open.
    EXPECT_EQ(temiz.kapatmaIstegi, 1);
    EXPECT_EQ(ana.fnk_TabFind(&temiz), nullptr);
    EXPECT_TRUE(ana.isVisible());
    kirli.kirli = false;
    // The first answer has been used up, so the second close needs one of its own.
    script.push(Dialogs::mrYes);
    EXPECT_TRUE(ana.close());
}

// "Şirket Değiştir" closes the pages as "Tüm Sekmeleri Kapat" does; only when none stayed open is
// the same program started again, with the run's arguments, and this run ends without the close
// question. A program that cannot be started again leaves the user in this run.
TEST(AnaForm, CompanySwitchStartsTheProgramAgainOnlyWhenEveryPageClosed)
{
    // Drops the program's own name, which the starter receives separately as the file path.
    const QStringList argumanlar = QCoreApplication::arguments().mid(1);
    // The last row records a start attempt although the run goes on: the starter is called,
    // returns false, and the user stays in this run. In the two middle rows a page remains, so the
    // starter must not be called at all.
    const struct Durum {
        const char* ad;
        bool kirliSayfa; // a form that refuses its close
        int cevap; // to "Açık sekmelerin tümü kapatılsın mı?"
        bool baslar; // the starter succeeds
        bool bitti; // the run ends
        QStringList baslatilan;
    } durumlar[] = {
        { "every page closes", false, Dialogs::mrYes, true, true,
            QStringList { QCoreApplication::applicationFilePath() } + argumanlar },
        { "the pages are kept", false, Dialogs::mrNo, true, false, {} },
        { "a form keeps its work", true, Dialogs::mrYes, true, false, {} },
        { "the program cannot start", false, Dialogs::mrYes, false, false,
            QStringList { QCoreApplication::applicationFilePath() } + argumanlar },
    };
    // The starter is one function shared by the whole program. It is kept here and put back at the
    // end, because the replacements below refer to local variables.
    const TProgramBaslatici onceki = fnk_ProgramBaslatici();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList baslatilan;
        // Records the program and its arguments instead of starting a process, and returns the
        // result the row asks for.
        fnk_ProgramBaslatici() = [&](const QString& program, const QStringList& a) {
            baslatilan = QStringList { program } + a;
            return d.baslar;
        };
        TfrmAnaForm ana;
        OrnekForm form(u"frmCariList"_s, u"Cari Listesi"_s);
        form.kirli = d.kirliSayfa;
        ana.fnk_TabForm_Show(&form);
        form.show();
        ana.show();
        Dialogs::ScriptedAnswers script { d.cevap };
        // The return value says whether this run ends; the window's visibility below must agree
        // with it.
        EXPECT_EQ(ana.fnk_SirketDegistir(), d.bitti);
        EXPECT_EQ(baslatilan, d.baslatilan);
        EXPECT_EQ(ana.isVisible(), !d.bitti);
        // One question, the pages': the program's close question is never asked.
        ASSERT_GE(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, u"Açık sekmelerin tümü kapatılsın mı?"_s);
        // A failed start adds an error as the second dialog. Otherwise the question about the
        // pages is the only one.
        if (!d.baslar) {
            ASSERT_EQ(script.shown().size(), 2u);
            EXPECT_EQ(script.shown()[1].kind, Dialogs::Shown::Kind::Error);
            EXPECT_TRUE(script.shown()[1].text.startsWith(u"Program yeniden başlatılamadı:"_s));
        } else {
            EXPECT_EQ(script.shown().size(), 1u);
        }
        // A run that goes on asks its close question again.
        if (!d.bitti) {
            // Without this the row with unsaved work would refuse the final close too.
            form.kirli = false;
            script.push(Dialogs::mrYes);
            EXPECT_TRUE(ana.close());
            EXPECT_EQ(script.shown().back().text, u"Programı Kapatmak İstediğinize Emin misiniz?\r"_s);
        }
    }
    fnk_ProgramBaslatici() = onceki;

    // With no page open there is nothing to ask: the program starts again at once.
    QStringList baslatilan;
    // Replaces the starter left by the last row, whose captured variables no longer exist.
    fnk_ProgramBaslatici() = [&](const QString& program, const QStringList&) {
        baslatilan << program;
        return true;
    };
    TfrmAnaForm ana;
    ana.show();
    Dialogs::ScriptedAnswers script;
    EXPECT_TRUE(ana.fnk_SirketDegistir());
    EXPECT_EQ(baslatilan, QStringList { QCoreApplication::applicationFilePath() });
    EXPECT_TRUE(script.shown().empty());
    // The current starter refers to a local list, so the original goes back before the test ends.
    fnk_ProgramBaslatici() = onceki;
}

TEST(AnaForm, CaptionStatusStripAndF11)
{
    ProgramFolder folder;
    TfrmAnaForm ana;
    ana.FormCreate();
    EXPECT_EQ(ana.windowTitle(), u"Kordavin Zelvo - ver: 3.0.07"_s);
    EXPECT_EQ(kontrol<QLabel>(ana, u"lblTitle"_s)->text(), u"Kordavin Zelvo"_s);
    // The database kind is added as a third part when it is given.
    EXPECT_EQ(fnk_PencereBasligi(kontrol<QLabel>(ana, u"lblTitle"_s)->text(), u"3.0.07"_s, u"Access"_s),
              u"Kordavin Zelvo - ver: 3.0.07 - Access"_s);
    EXPECT_EQ(kontrol<QTabWidget>(ana, u"pageCtrlMain"_s)->currentWidget(), kontrol<QWidget>(ana, u"tabmain_start"_s));
    EXPECT_EQ(kontrol<QWidget>(ana, u"pnlMainFormTitle"_s)->height() == 25 || !ana.isVisible(), true);

    // The status strip follows the data module's active rows.
    TfrmData& d = frmData();
    // A SELECT of constants supplies a row without needing a table.
    d.AktifSirket.setSql(u"SELECT 'Örnek Ticaret Ltd. Şti.' AS SIRKETADI"_s);
    d.AKtifUser.setSql(u"SELECT 'tovre' AS KULLANICIADI"_s);
    d.AktifSirket.open();
    d.AKtifUser.open();
    // No refresh is called: opening the datasets alone has to fill the labels, and closing them
    // empties the company name again.
    EXPECT_EQ(kontrol<QLabel>(ana, u"lblSirketAdi"_s)->text(), u"Örnek Ticaret Ltd. Şti."_s);
    EXPECT_EQ(kontrol<QLabel>(ana, u"lblKullaniciAdi"_s)->text(), u"tovre"_s);
    EXPECT_EQ(kontrol<QLabel>(ana, u"lblSirketAdiBaslik"_s)->text(), u"Şirket Adı :"_s);
    EXPECT_EQ(kontrol<QLabel>(ana, u"lblKullaniciBaslik"_s)->text(), u"Kullanıcı :"_s);
    d.AktifSirket.close();
    d.AKtifUser.close();
    EXPECT_EQ(kontrol<QLabel>(ana, u"lblSirketAdi"_s)->text(), QString());

    ana.show();
    ana.activateWindow();
    // The key press is meant for the active window, so the test waits until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ana));
    EXPECT_TRUE(kontrol<QPlainTextEdit>(ana, u"mmInfo"_s)->isHidden());
    QTest::keyClick(&ana, Qt::Key_F11);
    EXPECT_FALSE(kontrol<QPlainTextEdit>(ana, u"mmInfo"_s)->isHidden());
    ana.hide();
    // The style sheet belongs to the application, not to this window, and would reach later tests.
    qApp->setStyleSheet({});
}

// ---- client or local work --------------------------------------------------------------------

TEST(IstemciKarari, PathsOfEitherKindFileOrFolder)
{
    QTemporaryDir tmp;
    const QString sunucu = tmp.path() + u"/sunucu/Veri/"_s;
    // The path ends with a separator because the decision returns folders in that form. The case
    // with chopped(1) has to get it back.
    QDir().mkpath(sunucu);
    // An empty file is enough here: only its presence in the folder matters to the cases.
    QFile(sunucu + u"Zelvo3_Data.fdb"_s).open(QIODevice::WriteOnly);
    const QString yerel = tmp.path() + u"/yerel/Veri/"_s;
    const QString bos = tmp.path() + u"/bos"_s;
    QDir().mkpath(bos);
    // The same path with each slash turned into a backslash; the result must come back with
    // slashes.
    QString ters = sunucu;
    ters.replace(u'/', u'\\');
    const QString agHatasi = u"Ağ Yapılandırma Hatası\r"_s + bos + u"/Zelvo3_Data.fdb\r"_s
                             + u"Ag yolu bulunamadı veya ağ bağlantısı yok\rYEREL Bağlantı kullanılarak bağlanılacak"_s;
    // For Access, client work needs the data file in the given folder; without it the result is
    // the local folder, the SERVER label and a message. A path to another file still works as a
    // client, with a message, because the right file lies beside it. With msSQL the client flag
    // stands as given and the empty path brings no message.
    const struct {
        const char* ad;
        QString dbType;
        bool istemci;
        QString yol;
        bool sonucIstemci;
        QString dir;
        QString etiket;
        QStringList mesajlar;
    } cases[] = {
        {"local", u"Access"_s, false, sunucu, false, yerel, u"SERVER"_s, {}},
        {"folder without separator", u"Access"_s, true, sunucu.chopped(1), true, sunucu, u"CLİENT"_s, {}},
        {"folder", u"Access"_s, true, sunucu, true, sunucu, u"CLİENT"_s, {}},
        {"the data file", u"Access"_s, true, sunucu + u"Zelvo3_Data.fdb"_s, true, sunucu, u"CLİENT"_s, {}},
        {"backslashes", u"Access"_s, true, ters + u"Zelvo3_Data.fdb"_s, true, sunucu, u"CLİENT"_s, {}},
        {"another file", u"Access"_s, true, sunucu + u"eski.fdb"_s, true, sunucu, u"CLİENT"_s,
         {u"Sunucu yolunda seçilen dosya (eski.fdb) veri dosyası değil.\rKlasördeki Zelvo3_Data.fdb dosyası aranacak."_s}},
        {"no data file there", u"Access"_s, true, bos, false, yerel, u"SERVER"_s, {agHatasi}},
        {"empty path", u"Access"_s, true, QString(), false, yerel, u"SERVER"_s,
         {u"Ağ Yapılandırma Hatası\r/Zelvo3_Data.fdb\rAg yolu bulunamadı veya ağ bağlantısı yok\r"_s
          u"YEREL Bağlantı kullanılarak bağlanılacak"_s}},
        {"server client", u"msSQL"_s, true, QString(), true, yerel, u"CLİENT"_s, {}},
        {"server", u"msSQL"_s, false, QString(), false, yerel, u"SERVER"_s, {}},
    };
    for (const auto& c : cases) {
        // The messages are returned, not shown, so each case can compare them as a list.
        const IstemciKarari k = fnk_IstemciKarari(c.dbType, c.istemci, c.yol, u"Zelvo3_Data.fdb"_s, yerel);
        EXPECT_EQ(k.istemci, c.sonucIstemci) << c.ad;
        EXPECT_EQ(k.dir_veri, c.dir) << c.ad;
        EXPECT_EQ(k.etiket, c.etiket) << c.ad;
        EXPECT_EQ(k.mesajlar, c.mesajlar) << c.ad;
    }
}

TEST(IstemciKarari, UnreachableShareFallsBackToLocalAndTheIdentityFileSaysSo)
{
    ProgramFolder folder(false);
    // The folder exists but holds no data file, which already counts as an unreachable share.
    QTemporaryDir paylasim;
    // Both settings are stored before the click, which takes its decision from them.
    TFonkDB::fnk_AyarZelvo_YEREL(u"AnaMakineyeBaglan"_s, true, u"KAYDET"_s, false);
    TFonkDB::fnk_AyarZelvo_YEREL(u"AccessServerYolu"_s, paylasim.path(), u"KAYDET"_s, false);
    // An entry of another section is there beforehand; saving the identity file must keep it.
    IniFile(folder.root() + u"app-ayar.ini"_s).writeString(u"logininfo"_s, u"sirketid"_s, u"1"_s);

    TfrmAnaForm ana;
    Dialogs::ScriptedAnswers script;
    ana.btnClientServerAyarClick();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.startsWith(u"Ağ Yapılandırma Hatası\r"_s + paylasim.path()));
    EXPECT_FALSE(DBConnInfo.isClient);
    EXPECT_EQ(AktifDizin.dir_veri, folder.root() + u"Veri/"_s);
    EXPECT_EQ(kontrol<QLabel>(ana, u"lblClientServer"_s)->text(), u"SERVER"_s);

    ASSERT_TRUE(ana.btnAppIniSaveClick());
    // Compares the whole file: the earlier section comes first and unchanged, and isclient=0
    // records the fallback, not the stored wish to be a client.
    EXPECT_EQ(dosyaMetni(folder.root() + u"app-ayar.ini"_s),
              u"[logininfo]\nsirketid=1\n\n"
              "[app-info]\nprogramid=Zelvo3\nprogramadi=Kordavin Zelvo\nsurumid=3\nsurumText=3.0.07\n"
              "songuncellemet=16.04.2024\n\n"
              "[baglanti]\ndbtype=Access\nisclient=0\ntbl=vq_\n"_s);

    // A reachable share makes this machine a client of it.
    QFile(paylasim.path() + u"/Zelvo3_Data.fdb"_s).open(QIODevice::WriteOnly);
    // Sets the local folder again, so that the second decision starts from a known state.
    AktifDizin.dir_veri = folder.root() + u"Veri/"_s;
    ana.btnClientServerAyarClick();
    EXPECT_TRUE(DBConnInfo.isClient);
    EXPECT_EQ(AktifDizin.dir_veri, paylasim.path() + u'/');
    EXPECT_EQ(kontrol<QLabel>(ana, u"lblClientServer"_s)->text(), u"CLİENT"_s);
    ana.btnAppIniSaveClick();
    EXPECT_EQ(IniFile(folder.root() + u"app-ayar.ini"_s).readString(u"baglanti"_s, u"isclient"_s), u"1"_s);
    AktifDizin.dir_veri = folder.root() + u"Veri/"_s; // the side databases lie there
}

// ---- start-up: the wizard and the upgrade marker ----------------------------------------------

TEST(Baslangic, UpgradeMarkerGoesOnlyAfterASuccessfulWizardRun)
{
    // The program information is shared by all tests and is put back at the end.
    const tfProgramInfo eski = ProgramInfo;
    ProgramFolder folder(false);
    const QString marker = folder.root() + u"_update.file"_s;
    QFile(marker).open(QIODevice::WriteOnly);
    Dialogs::ScriptedAnswers script;

    // No data file and the wizard left unfinished: nothing is connected, no empty file appears.
    int runs = 0;
    // The comma expression counts the call and then returns false, which reports an unfinished
    // wizard.
    BaslangicSonucu r = fnk_BaglantiAdimlari(QStringLiteral(ZELVO_BINARY_DIR), [&] { return ++runs, false; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(r.baglandi);
    EXPECT_FALSE(r.hata.isEmpty());
    // The marker stays after the failed run; only the second, successful run below may remove it.
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(TfrmData::fnk_VeriDosyasi()));
    EXPECT_EQ(frmData().Bagla_AdoMainConnect(), nullptr);

    // This wizard really creates the company's data before it reports success, so the connection
    // afterwards has a file to open.
    r = fnk_BaglantiAdimlari(QStringLiteral(ZELVO_BINARY_DIR), [&] {
        ++runs;
        TfrmDBaseCreate motor;
        DbKurulum::fnk_Calistir({u"YENİ ŞİRKET"_s, {}, {}, {}, {}, u"1111111111"_s, u"TRY"_s}, motor);
        return true;
    });
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(r.baglandi) << r.hata.toStdString();
    EXPECT_FALSE(QFile::exists(marker));
    ProgramInfo = eski;
}

// ---- open-form registry ----------------------------------------------------------------------

TEST(FormListCTRL, AddMarkActiveAndDelete)
{
    TfrmListCTRL reg;
    // Walks the dataset from its first row and marks active forms with a star. It moves the
    // dataset's current row, so the registry must not depend on where that row was left.
    auto satirlar = [&reg] {
        QStringList out;
        db::MemDataset& m = reg.memFormList;
        for (m.first(); !m.eof(); m.next())
            out << m.fieldByName(u"formName"_s)->asString() + (m.fieldByName(u"aktif"_s)->asBoolean() ? u"*"_s : u""_s);
        return out;
    };
    // The repeated name is deliberate: two neighbours and the last row are the places where
    // deleting while stepping through the rows can skip one.
    for (const char16_t* ad : {u"PerkSatis1", u"PerkSatis2", u"PerkSatis2", u"PerkSatis3", u"PerkSatis2"})
        reg.fnk_FormAdd(QString::fromUtf16(ad));
    EXPECT_EQ(reg.memFormList.fieldCount(), 4);
    EXPECT_EQ(reg.memFormList.fieldByName(u"RealFormName"_s)->size(), 50);

    reg.fnk_FormAktif(u"PerkSatis3"_s);
    EXPECT_EQ(satirlar(), (QStringList{u"PerkSatis1"_s, u"PerkSatis2"_s, u"PerkSatis2"_s, u"PerkSatis3*"_s, u"PerkSatis2"_s}));
    // An unknown name still clears the earlier mark, so no form is active afterwards.
    reg.fnk_FormAktif(u"Yok"_s);
    EXPECT_EQ(satirlar(), (QStringList{u"PerkSatis1"_s, u"PerkSatis2"_s, u"PerkSatis2"_s, u"PerkSatis3"_s, u"PerkSatis2"_s}));

    // Neighbours of one name and the last row all go; an unknown name changes nothing.
    reg.fnk_FormDelete(u"PerkSatis2"_s);
    EXPECT_EQ(satirlar(), (QStringList{u"PerkSatis1"_s, u"PerkSatis3"_s}));
    reg.fnk_FormDelete(u"Yok"_s);
    EXPECT_EQ(satirlar(), (QStringList{u"PerkSatis1"_s, u"PerkSatis3"_s}));
    reg.fnk_FormDelete(u"PerkSatis1"_s);
    reg.fnk_FormDelete(u"PerkSatis3"_s);
    EXPECT_TRUE(satirlar().isEmpty());
}

// ---- splash ----------------------------------------------------------------------------------

TEST(AcilisForm, ClosesOnlyAfterItsFormsWereCreated)
{
    // Fills the program information before the splash is built, since its label shows the version
    // from it.
    fnk_ProgramBilgisiDoldur();
    TfrmAcilisForm splash;
    QStringList olusan;
    bool acikti = true;
    // Each entry has a text, a check whether the form exists already, and the creation. The second
    // entry's check returns true, so its text is logged but nothing is created. The third has no
    // text, so it is created without a line in the log.
    splash.formlar = {
        {u"frmCariSEC1 Yükleniyor"_s, [] { return false; },
         [&] {
             olusan << u"cari"_s;
             // Stays true only if the splash was visible during this creation.
             acikti = acikti && splash.isVisible();
         }},
        {u"frmStokSEC Yükleniyor"_s, [] { return true; }, [&] { olusan << u"stok"_s; }},
        {QString(), [] { return false; }, [&] { olusan << u"fatura"_s; }},
    };
    // The window closes as soon as its forms exist: it waits neither for a clock before the
    // creation nor for its progress bar to run out after it.
    int adim = 0;
    QObject::connect(splash.Timer1, &QTimer::timeout, [&adim] { ++adim; });
    // Returns only after the splash has closed, so the results can be checked directly below.
    splash.fnk_Goster();
    EXPECT_LT(adim, 60);
    EXPECT_EQ(olusan, (QStringList{u"cari"_s, u"fatura"_s}));
    EXPECT_TRUE(acikti);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(kontrol<QPlainTextEdit>(splash, u"mmLoading"_s)->toPlainText(), u"frmCariSEC1 Yükleniyor\nfrmStokSEC Yükleniyor\nTamamlandı"_s);
    EXPECT_EQ(kontrol<QLabel>(splash, u"lblInfo1"_s)->text(), u"Versiyon: 3.0.07"_s);
    EXPECT_GT(kontrol<QProgressBar>(splash, u"JvSpecialProgress1"_s)->value(), 60);

    // The creation runs once per splash.
    splash.btnCreateFormClick();
    // Still the two forms from the first pass; a repeated creation would have appended more names.
    EXPECT_EQ(olusan.size(), 2);
}

TEST(AcilisForm, AFormThatFailsIsReportedAndTheSplashStillCloses)
{
    Dialogs::ScriptedAnswers cevaplar;
    TfrmAcilisForm splash;
    bool sonrakiYapildi = false;
    // The first creation throws. The second entry shows that one failing form does not stop those
    // after it.
    splash.formlar = {
        { u"frmCariSEC1 Yükleniyor"_s, [] { return false; }, [] { throw db::DbError(u"tablo yok"_s); } },
        { u"frmStokSEC Yükleniyor"_s, [] { return false; }, [&] { sonrakiYapildi = true; } },
    };
    // Without its own end the splash would wait for ever; the guard only keeps a failing run short.
    bool takildi = false;
    // The splash is the timer's context object, so the guard cannot fire after the splash is gone.
    QTimer::singleShot(5000, &splash, [&] {
        takildi = true;
        splash.reject();
    });
    splash.fnk_Goster();
    EXPECT_FALSE(takildi);
    EXPECT_TRUE(sonrakiYapildi);
    // Counts as created although one form failed; the error was shown once with its own text.
    EXPECT_TRUE(splash.olusturuldu());
    EXPECT_EQ(cevaplar.texts(), QStringList { u"tablo yok"_s });
    EXPECT_TRUE(kontrol<QPlainTextEdit>(splash, u"mmLoading"_s)->toPlainText().endsWith(u"Tamamlandı"_s));
}

// ---- look ------------------------------------------------------------------------------------

TEST(AnaFormGorunum, MenuColoursAndTheSkinFile)
{
    EXPECT_EQ(fnk_RenkDegeri(kRenkMenuPaneli), QColor(0x66, 0x73, 0x82));
    EXPECT_EQ(fnk_RenkDegeri(kRenkAltMenuPaneli), QColor(0xC4, 0xCF, 0xD7));

    ProgramFolder folder(false);
    TfrmAnaForm ana;
    ana.btnLoad_DevExp_SkinClick(); // the built-in look
    EXPECT_TRUE(qApp->styleSheet().contains(u"#pnlAltPanel"_s));
    {
        // The block closes the file before the next click, so the whole text is on disk when it is
        // read. The result is compared for equality because the file replaces the built-in look
        // and is not added to it.
        QFile f(AktifDizin.dir_Skin + u"zelvo.qss"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#pnlAltPanel { background: #123456; }");
    }
    ana.btnLoad_DevExp_SkinClick();
    EXPECT_EQ(qApp->styleSheet(), u"#pnlAltPanel { background: #123456; }"_s);
    // A folder takes the place of the file: the name exists but cannot be opened for reading. This
    // must raise an error, unlike a missing file, which gives the built-in look.
    QFile::remove(AktifDizin.dir_Skin + u"zelvo.qss"_s);
    QDir().mkpath(AktifDizin.dir_Skin + u"zelvo.qss"_s); // there, but not readable as a file
    EXPECT_THROW(ana.btnLoad_DevExp_SkinClick(), db::DbError);
    qApp->setStyleSheet({});

    QWidget* menu = new QWidget;
    menu->setObjectName(u"SVMenu"_s);
    ana.fnk_MenuYerlestir(menu);
    EXPECT_EQ(menu->palette().color(QPalette::Window), QColor(0x66, 0x73, 0x82));
    EXPECT_EQ(menu->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST(AnaFormMenu, TheDispatcherForgetsAWindowThatIsGone)
{
    ProgramFolder folder(false);
    Dialogs::ScriptedAnswers cevaplar;
    {
        TfrmAnaForm ana;
        // Fills the dispatcher's callbacks, which lead into this window. The window is destroyed
        // at the end of the block and has to empty them.
        ana.btn_MMenuCreateClick();
        ASSERT_TRUE(MenuBaglantilari().tabGoster);
        ASSERT_TRUE(MenuBaglantilari().programiKapat);
        ASSERT_TRUE(MenuBaglantilari().sirketDegistir);
    }
    // A menu choice after the window went would call into freed memory.
    EXPECT_FALSE(MenuBaglantilari().tabGoster);
    EXPECT_FALSE(MenuBaglantilari().programiKapat);
    EXPECT_FALSE(MenuBaglantilari().sirketDegistir);
    // Nothing is asserted after these calls: the test is that they return although no window is
    // left to act on.
    fnkMenuSEC(6001);
    fnkMenuSEC(6002);
}

} // namespace
