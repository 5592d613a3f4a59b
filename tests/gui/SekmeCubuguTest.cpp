// The main window's tab strip with a dozen pages open at 1280×800: every tab keeps a readable part
// of its title with the whole title as its tooltip, the tab list brings back the start page that
// the strip has scrolled away, and "Tüm Sekmeleri Kapat" closes every page but the start page
// after one question; "Şirket Değiştir" closes them the same way and starts the program again.
#include "core/AnaFormIslem.h"
#include "core/ui/Dialogs.h"
#include "core/ui/MenuSEC.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/TumEkranlarSupport.h"

#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

using SekmeCubugu = TumEkranlarTest;

TEST_F(SekmeCubugu, ADozenPagesKeepReadableTitlesTheStartPageReachableAndCloseTogether)
{
    Dialogs::ScriptedAnswers cevap;
    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    QTabBar* bar = pc->tabBar();
    auto* btnSekmeler = ana.findChild<QToolButton*>(u"btnSekmeler"_s);
    ASSERT_TRUE(btnSekmeler && btnSekmeler->isVisible());

    for (const int kod : { 101, 102, 103, 114, 353, 354, 304, 405, 301, 302, 306, 310, 311, 351, 352, 401, 702, 801 })
        fnkMenuSEC(kod);
    ASSERT_EQ(pc->count(), 19);
    QTest::qWait(100);

    // Titles stay readable: no tab narrower than a few letters of its title, the whole title is
    // the tooltip, and the strip scrolls instead of squeezing them.
    const int okunur = bar->fontMetrics().horizontalAdvance(u"Stok Lis"_s);
    for (int i = 1; i < pc->count(); ++i) {
        SCOPED_TRACE(pc->tabText(i).toStdString());
        EXPECT_GE(bar->tabRect(i).width(), okunur);
        EXPECT_EQ(pc->tabToolTip(i), pc->tabText(i));
    }
    EXPECT_FALSE(bar->rect().contains(bar->tabRect(0))) << "the strip scrolled the start page away";

    // The tab list reaches the start page.
    gui::menudenSec(btnSekmeler, u"BAŞLANGIÇ"_s);
    ASSERT_TRUE(QTest::qWaitFor([pc] { return pc->currentIndex() == 0; }, 2000));
    QTest::qWait(50);
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(0)));

    // "Hayır" keeps every page; "Evet" closes all of them, their forms taken off and hidden.
    QWidget* stokListesi = pc->widget(9)->layout()->itemAt(0)->widget();
    cevap.push(Dialogs::mrNo);
    gui::menudenSec(btnSekmeler, u"Tüm Sekmeleri Kapat"_s);
    QTest::qWait(100);
    EXPECT_EQ(pc->count(), 19);
    gui::menudenSec(btnSekmeler, u"Tüm Sekmeleri Kapat"_s);
    ASSERT_TRUE(QTest::qWaitFor([pc] { return pc->count() == 1; }, 3000));
    EXPECT_EQ(pc->currentIndex(), 0);
    EXPECT_FALSE(stokListesi->isVisible());
    EXPECT_EQ(cevap.texts().count(u"Açık sekmelerin tümü kapatılsın mı?"_s), 2);
    ana.hide();
}

// "Şirket Değiştir" from the menu: "Hayır" to the pages' question keeps the run and its pages;
// "Evet" closes them, starts the program again and closes the main window without the closing
// question.
TEST_F(SekmeCubugu, CompanySwitchClosesThePagesAndStartsTheProgramAgain)
{
    // Another window keeps the test's application from ending with the main window.
    QWidget baska;
    baska.resize(40, 40);
    ASSERT_TRUE(gui::goster(&baska));
    QStringList baslatilan;
    const TProgramBaslatici onceki = fnk_ProgramBaslatici();
    fnk_ProgramBaslatici() = [&](const QString& program, const QStringList& argumanlar) {
        baslatilan = QStringList { program } + argumanlar;
        return true;
    };
    Dialogs::ScriptedAnswers cevap { Dialogs::mrNo, Dialogs::mrYes };
    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    for (const int kod : { 101, 301 })
        fnkMenuSEC(kod);
    ASSERT_EQ(pc->count(), 3);

    fnkMenuSEC(6001);
    EXPECT_EQ(pc->count(), 3);
    EXPECT_TRUE(baslatilan.isEmpty());
    EXPECT_TRUE(ana.isVisible());

    fnkMenuSEC(6001);
    EXPECT_EQ(pc->count(), 1);
    EXPECT_EQ(baslatilan, QStringList { QCoreApplication::applicationFilePath() } + QCoreApplication::arguments().mid(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ana.isVisible(); }, 2000));
    EXPECT_EQ(cevap.texts(),
        (QStringList { u"Açık sekmelerin tümü kapatılsın mı?"_s, u"Açık sekmelerin tümü kapatılsın mı?"_s }));
    fnk_ProgramBaslatici() = onceki;
}

} // namespace
