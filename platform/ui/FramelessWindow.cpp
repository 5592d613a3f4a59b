/*
 * Takes the system frame off a window and lets its title bar widget drag and close it. install
 * wires everything once; after that eventFilter handles the title bar's mouse and resize events,
 * and the clicks on a close control that is not a button. A drag goes to the window system when it
 * accepts it; otherwise m_dragging and m_grab carry it from press to release.
 */
#include "platform/ui/FramelessWindow.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace ui {

FramelessWindow::FramelessWindow(QWidget* window, QWidget* titleBar)
    : QObject(window)
    , m_window(window)
    , m_title(titleBar)
{
}

FramelessWindow* FramelessWindow::install(QWidget* window, QWidget* titleBar, QWidget* closeControl)
{
    const bool wasVisible = window->isVisible();
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    if (wasVisible)
        window->show(); // changing the flags hides a window
    // A child of the window, so it is deleted along with it.
    auto* f = new FramelessWindow(window, titleBar);
    titleBar->installEventFilter(f);
    if (!closeControl) {
        auto* x = new QToolButton(titleBar);
        x->setObjectName(u"btnPencereKapat"_s);
        x->setText(u"X"_s);
        x->setAutoRaise(true);
        x->setFocusPolicy(Qt::NoFocus);
        // Without a box layout nothing places the button, so m_ownClose makes placeCloseButton do
        // it now and on each resize of the title bar.
        if (auto* box = qobject_cast<QBoxLayout*>(titleBar->layout()))
            box->addWidget(x);
        else
            f->m_ownClose = true;
        closeControl = x;
    }
    f->setCloseControl(closeControl);
    f->placeCloseButton();
    return f;
}

void FramelessWindow::setCloseControl(QWidget* control)
{
    m_close = control;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::clicked, m_window, &QWidget::close);
    else
        control->installEventFilter(this);
}

void FramelessWindow::placeCloseButton()
{
    if (!m_ownClose || !m_close || !m_title)
        return;
    m_close->adjustSize();
    m_close->move(m_title->width() - m_close->width() - 2, (m_title->height() - m_close->height()) / 2);
    m_close->raise();
}

bool FramelessWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_close && event->type() == QEvent::MouseButtonPress)
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton; // no drag from the close picture
    if (watched == m_close && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Letting go outside the control cancels the close, as with a real button.
        if (e->button() == Qt::LeftButton && m_close->rect().contains(e->position().toPoint())) {
            m_window->close();
            return true;
        }
        return false;
    }
    if (watched != m_title)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        placeCloseButton();
        break;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            break;
        // The window system moves the window where it can (Wayland allows nothing else).
        if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove())
            return true;
        // The system did not take the move, so the window follows the mouse by hand from here.
        m_dragging = true;
        // The pointer's offset from the frame's corner: pressed at (500, 300) with the window at
        // (400, 280) gives (100, 20), and a move to (510, 300) puts the window at (410, 280).
        m_grab = e->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_grab);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace ui
