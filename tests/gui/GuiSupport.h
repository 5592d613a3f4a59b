#pragma once
// Driving the real windows on the display as a user does: the window system delivers the clicks,
// the focus follows them, keys go to whatever holds the focus. Modal windows run their own loop
// (exec(), as in the program); the steps for one are queued before the action that opens it.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace gui {

// With ZELVO_EKRAN_KLASORU set, a picture of the window into that folder.
inline void ekranResmi(QWidget& w, const QString& ad)
{
    if (const QByteArray klasor = qgetenv("ZELVO_EKRAN_KLASORU"); !klasor.isEmpty())
        w.grab().save(QString::fromLocal8Bit(klasor) + u'/' + ad);
}

// The window system's plugin hears of a hidden window's lost focus and waits up to 400 ms for
// another window to take it; if none did through the window system, it then deactivates whatever
// window is active, closing its open menus. The last time a window hid, for an activation to wait
// that out.
class GizlemeIzleyici : public QObject {
public:
    static QElapsedTimer& son()
    {
        static QElapsedTimer t;
        return t;
    }
    static void kur()
    {
        static GizlemeIzleyici* i = nullptr;
        if (!i) {
            i = new GizlemeIzleyici;
            i->setParent(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(i);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                son().start();
        }
        return false;
    }
};

// Makes a shown window the active one and waits for it. With no window manager nothing activates
// a window that maps, nor the one under a modal window that closed: the user's click would.
inline bool etkinlestir(QWidget* w)
{
    GizlemeIzleyici::kur();
    if (const QElapsedTimer& t = GizlemeIzleyici::son(); t.isValid() && t.elapsed() < 450)
        QTest::qWait(int(450 - t.elapsed()));
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Shows a top-level window and waits until it holds the keyboard.
inline bool goster(QWidget* w)
{
    w->show();
    return etkinlestir(w);
}

// A click activates the window it lands in when none is active, as a window manager would: a
// window hidden and shown again (the program keeps one instance of a form) may hear of its old
// deactivation after its new activation.
inline void tiklamayaHazirla(QWidget* w)
{
    QWidget* pencere = w->window();
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && pencere->isVisible()
        && pencere->windowType() != Qt::Popup)
        (void)etkinlestir(pencere);
}

// A left click in the middle of `w`, through the window system.
inline void tikla(QWidget* w)
{
    tiklamayaHazirla(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A left click on the box or circle of a check box or radio button: they take clicks on it and
// their caption only, not on the empty rest of their width.
inline void isaretle(QWidget* w)
{
    tiklamayaHazirla(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

// Keys to the focus widget (the active window when nothing holds the focus), as the keyboard
// gives them.
inline QWidget* klavye()
{
    if (!QApplication::activeWindow()) {
        QWidget* w = QApplication::activeModalWidget();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!w && t->isVisible() && t->windowType() != Qt::Popup && t->windowType() != Qt::ToolTip)
                w = t;
        if (w)
            (void)etkinlestir(w);
    }
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    if (!w)
        ADD_FAILURE() << "no window takes the keys";
    return w;
}
// QTest's own typing knows ASCII only: "Ç", "ş" go as the key events a Turkish keyboard sends.
inline void yaz(const QString& metin)
{
    for (const QChar ch : metin) {
        QWidget* w = klavye();
        if (!w)
            return;
        if (ch.unicode() < 0x80)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}
inline void tus(Qt::Key k)
{
    if (QWidget* w = klavye())
        QTest::keyClick(w, k);
}

// Waits until `w` holds the focus (false after two seconds).
inline bool odakta(QWidget* w)
{
    return QTest::qWaitFor([w] { return w->hasFocus(); }, 2000);
}

// Clicks into a box, waits for the focus, selects its text and types over it.
inline void kutuyaYaz(QWidget* kutu, const QString& metin)
{
    tikla(kutu);
    EXPECT_TRUE(odakta(kutu)) << kutu->objectName().toStdString();
    QTest::keyClick(kutu, Qt::Key_A, Qt::ControlModifier);
    yaz(metin);
}

// Opens a drop-down button's menu with a click and clicks its entry `metin`. A form's commands
// may follow its state on a timer: the click waits for the button to be usable.
inline void menudenSec(QToolButton* dugme, const QString& metin)
{
    EXPECT_TRUE(QTest::qWaitFor([dugme] { return dugme->isEnabled(); }, 2000)) << dugme->objectName().toStdString();
    QTimer::singleShot(100, [dugme, metin] {
        QMenu* m = dugme->menu();
        // A busy machine may take longer to show it.
        ASSERT_TRUE(m && QTest::qWaitFor([m] { return m->isVisible(); }, 2000));
        for (QAction* a : m->actions())
            if (a->text() == metin) {
                QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
                return;
            }
        ADD_FAILURE() << metin.toStdString();
        m->close();
    });
    tikla(dugme);
}

namespace detail {
// Looks for the modal window every 20 ms without waiting in between, so that whatever runs events
// before the window opens (activating a window, say) goes on undisturbed.
inline void modalBekle(
    std::shared_ptr<std::function<void(QDialog&)>> adimlar, QDeadlineTimer son, QPointer<QDialog> ustunde)
{
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || d == ustunde) {
        if (son.hasExpired())
            ADD_FAILURE() << "no modal window opened";
        else
            QTimer::singleShot(20, [adimlar, son, ustunde] { modalBekle(adimlar, son, ustunde); });
        return;
    }
    EXPECT_TRUE(etkinlestir(d)) << d->objectName().toStdString();
    (*adimlar)(*d);
    if (d->isVisible()) {
        ADD_FAILURE() << d->objectName().toStdString() << " left open";
        d->reject();
    }
}
} // namespace detail

// Runs `adimlar` on the next modal window once it is active; `ustunde`: the modal window already
// open, which the next one opens over. A window the steps leave open is closed and counted as a
// failure, so a failed step cannot hang the test.
inline void modalda(std::function<void(QDialog&)> adimlar, QDialog* ustunde = nullptr)
{
    detail::modalBekle(std::make_shared<std::function<void(QDialog&)>>(std::move(adimlar)), QDeadlineTimer(10000),
        QPointer<QDialog>(ustunde));
}

// The child of `w` named `ad`, of type T (a failure when missing).
template <typename T> T* c(const QWidget& w, const char* ad)
{
    T* x = w.findChild<T*>(QString::fromLatin1(ad));
    EXPECT_NE(x, nullptr) << ad;
    return x;
}

} // namespace gui
