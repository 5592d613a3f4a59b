// The window helpers of the shared screen layer on plain widgets, offscreen.
#include "core/ui/FonkU.h"
#include "platform/ui/BalloonTip.h"
#include "platform/ui/WaitPanel.h"

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the helpers that lay a busy overlay, a wait panel, a modal panel or a balloon over a
// form, and the one that switches a tool bar's buttons. The fixture shows a plain form with one
// button, and the tests look up what a helper has made by object name, by type or through the
// class's own accessor. The overlay is kept per form and used again, while the wait panel and the
// current balloon are shared by the program. Stacking is tested with childAt, which returns the
// widget a click at that point would reach.
class FonkPencereTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(640, 480);
        button = new QPushButton(u"KAYDET"_s, &form);
        // Shown before the tests run, since a child of a hidden form does not count as visible.
        form.show();
    }

    QWidget form;
    QPushButton* button = nullptr;
};

TEST_F(FonkPencereTest, OverlayCoversTheFormInFrontAndHides)
{
    EXPECT_EQ(TFonk::fnk_Loading(&form, true, u"Yükleniyor"_s), 0);
    auto* overlay = form.findChild<ui::BusyOverlay*>(u"pnlLoading_"_s);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), form.rect());
    EXPECT_EQ(form.childAt(button->geometry().center()), overlay); // controls below take no clicks
    EXPECT_EQ(overlay->caption(), u"Yükleniyor"_s);

    form.resize(800, 600); // follows the form
    // Compared right after the resize, with no turn of the event loop in between.
    EXPECT_EQ(overlay->geometry(), form.rect());

    TFonk::fnk_Loading(&form, false, {});
    EXPECT_FALSE(overlay->isVisible());
    TFonk::fnk_Loading(&form, true, u"Kaydediliyor"_s); // the same panel again, saying what is waited for now
    EXPECT_EQ(form.findChildren<ui::BusyOverlay*>().size(), 1);
    EXPECT_EQ(overlay->caption(), u"Kaydediliyor"_s);

    QWidget other; // hiding on a form that never had one makes none
    TFonk::fnk_Loading(&other, false, {});
    EXPECT_EQ(other.findChild<ui::BusyOverlay*>(), nullptr);
}

TEST_F(FonkPencereTest, WaitPanelCentredInFrontAndHiddenByTheOverlay)
{
    // The overlay comes first, so the panel has to place itself above something that already
    // covers the form.
    TFonk::fnk_Loading(&form, true, {});
    // The text handed over is not shown; the panel keeps its fixed caption, checked below.
    EXPECT_EQ(TFonk::fnk_Loading_AddAlert(&form, u"yok sayılır"_s), 0);
    ui::WaitPanel* panel = ui::WaitPanel::shared();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(360, 162));
    EXPECT_EQ(panel->caption(), u"İŞLEM DEVAM EDİYOR. LÜTFEN BEKLEYİN"_s);
    EXPECT_EQ(panel->geometry().center(), form.rect().center());
    QWidget* atCentre = form.childAt(form.rect().center()); // in front of the overlay
    // The centre may be hit on a child of the panel, such as a label, which is just as good.
    EXPECT_TRUE(atCentre == panel || panel->isAncestorOf(atCentre));

    QWidget second; // the one panel moves to the form that asks
    second.resize(1000, 700);
    TFonk::fnk_Loading_AddAlert(&second, {});
    EXPECT_EQ(ui::WaitPanel::shared(), panel);
    EXPECT_EQ(panel->parentWidget(), &second);

    // This form never had an overlay, yet the call must still hide the wait panel.
    TFonk::fnk_Loading(&second, false, {});
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(FonkPencereTest, ModalPanelOverOverlayAndBothHide)
{
    auto* holder = new QWidget(&form); // a panel deeper in the form still comes to the front
    // The holder is 200 wide and the panel 300, so as its child the panel would be clipped. It has
    // to become a child of the form to be seen whole.
    holder->setGeometry(10, 10, 200, 200);
    auto* panel = new QWidget(holder);
    panel->resize(300, 120);
    panel->hide();

    TFonk::fnk_ModalPNL(panel, &form, true, u"Ödeme"_s);
    auto* overlay = form.findChild<ui::BusyOverlay*>(u"pnlLoading_"_s);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), &form);
    EXPECT_EQ(panel->geometry().center(), form.rect().center());
    EXPECT_EQ(form.childAt(form.rect().center()), panel);

    TFonk::fnk_ModalPNL(panel, &form, false, {});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(FonkPencereTest, BalloonShowsTitleAndTextAtTheControlAndHides)
{
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(400, 100, 150, 24);
    // The text comes before the title. 4000 milliseconds is long enough that the balloon does not
    // vanish by itself during the checks.
    TFonk::fnk_UyariVerBalon(edit, u"Ünvan boş olamaz"_s, u"UYARI"_s, 4000);
    ui::BalloonTip* b = ui::BalloonTip::current();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->title(), u"UYARI"_s);
    EXPECT_EQ(b->text(), u"Ünvan boş olamaz"_s);
    // The stem meets the control's lower middle; the body opens to the left and down.
    const QPoint anchor = edit->mapToGlobal(QPoint(edit->width() / 2, edit->height()));
    EXPECT_EQ(b->stemPoint(), anchor);
    // The left edge lies more than half the balloon's width from the stem, so the larger part of
    // the body is on the left.
    EXPECT_LT(b->geometry().left(), anchor.x() - b->width() / 2);
    EXPECT_EQ(b->geometry().top(), anchor.y());

    QTest::mouseClick(b, Qt::LeftButton); // a click hides it
    EXPECT_EQ(ui::BalloonTip::current(), nullptr);

    TFonk::fnk_UyariVerBalon(edit, u"ilk"_s, {}, 4000);
    TFonk::fnk_UyariVerBalon(edit, u"ikinci"_s, {}, 30); // replaces the first, then times out
    // The 30 ms cannot run out before this line, because a timer fires in the event loop and that
    // does not run until the wait below.
    ASSERT_NE(ui::BalloonTip::current(), nullptr);
    EXPECT_EQ(ui::BalloonTip::current()->text(), u"ikinci"_s);
    // Counts visible balloons rather than existing ones, since the replaced one may still be among
    // the form's children.
    int showing = 0;
    for (const ui::BalloonTip* t : form.findChildren<ui::BalloonTip*>())
        showing += t->isVisible() ? 1 : 0;
    EXPECT_EQ(showing, 1);
    EXPECT_TRUE(QTest::qWaitFor([] { return ui::BalloonTip::current() == nullptr; }, 2000));

    TFonk::fnk_UyariVerBalon(nullptr, u"x"_s, u"y"_s, 4000); // no control, no balloon
    EXPECT_EQ(ui::BalloonTip::current(), nullptr);
}

TEST(FonkPencere, ToolBarEnablesEveryButton)
{
    QToolBar bar;
    QAction* kaydet = bar.addAction(u"KAYDET"_s);
    bar.addSeparator();
    // Added as a widget instead of an action, so the helper has to reach both sorts of button.
    auto* kapat = new QToolButton;
    kapat->setText(u"KAPAT"_s);
    bar.addWidget(kapat);
    bar.show();

    EXPECT_EQ(TFonk::fnk_ToolBar_Enable(&bar, false), QString());
    EXPECT_FALSE(kaydet->isEnabled());
    EXPECT_FALSE(kapat->isEnabled());
    // The button the bar made for the action is checked as well as the action itself.
    EXPECT_FALSE(bar.widgetForAction(kaydet)->isEnabled());
    TFonk::fnk_ToolBar_Enable(&bar, true);
    EXPECT_TRUE(kaydet->isEnabled());
    EXPECT_TRUE(kapat->isEnabled());
}

} // namespace
