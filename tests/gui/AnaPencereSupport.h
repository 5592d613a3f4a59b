#pragma once
// The program's main window on the display, its pages taking the screens the dispatcher opens, as
// in the program: a screen docks hidden into its page and must be shown by its opener, so a
// journey through it sees a page that stays empty. It is the program's one main window, which
// the screens close their pages through; the screens are single instances as well: they leave
// their pages, and the pages go, when the journey ends.
#include "core/ui/AnaFormU.h"
#include "core/ui/MenuSEC.h"
#include "tests/gui/GuiSupport.h"

#include <QGuiApplication>
#include <QTabWidget>
#include <QTest>

namespace gui {

class AnaPencere {
public:
    AnaPencere()
        : ana(frmAnaForm())
    {
        ana.resize(1280, 800);
        TMenuBaglantilari& b = MenuBaglantilari();
        b.tabGoster = [this](QWidget* form) { ana.fnk_TabForm_Show(form); };
        b.dialogSahibi = &ana;
        EXPECT_TRUE(goster(&ana));
        etkinlestir();
    }
    ~AnaPencere()
    {
        TMenuBaglantilari& b = MenuBaglantilari();
        b.tabGoster = nullptr;
        b.dialogSahibi = nullptr;
        QTabWidget* p = sayfalar();
        for (int i = p->count() - 1; i > 0; --i) {
            QWidget* sayfa = p->widget(i);
            for (QWidget* w : sayfa->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                w->hide();
                w->setParent(nullptr);
            }
            p->removeTab(i);
            delete sayfa;
        }
        ana.hide();
        // The hidden window loses the keyboard late: the next journey would show it again still
        // holding it, and its widgets would never become active.
        QTest::qWaitFor([] { return !QGuiApplication::focusWindow(); }, 1000);
    }
    AnaPencere(const AnaPencere&) = delete;
    AnaPencere& operator=(const AnaPencere&) = delete;

    // Makes the main window the active one. Hidden by an earlier journey of the process and shown
    // again, it may still hold the display's focus, so no widget hears that it came back: another
    // window takes the focus for a moment and gives it back.
    bool etkinlestir()
    {
        if (ana.isActiveWindow())
            return true;
        QWidget ara;
        ara.resize(40, 40);
        EXPECT_TRUE(goster(&ara));
        ara.hide();
        return gui::etkinlestir(&ana);
    }

    QTabWidget* sayfalar() const { return ana.findChild<QTabWidget*>(QStringLiteral("pageCtrlMain")); }
    // The title of the page in front.
    QString onSayfa() const { return sayfalar()->tabText(sayfalar()->currentIndex()); }

    TfrmAnaForm& ana;
};

} // namespace gui
