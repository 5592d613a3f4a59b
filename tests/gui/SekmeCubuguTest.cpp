// The main window's tab strip with a dozen pages open at 1280×800: every tab keeps a readable part
// of its title with the whole title as its tooltip, the tab list brings back the start page that
// the strip has scrolled away, and "Tüm Sekmeleri Kapat" closes every page but the start page
// after one question.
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

} // namespace
