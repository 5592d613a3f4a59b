#pragma once
// Borderless windows (the group window, the pickers): no system frame, moved by dragging their
// own title widget, closed by their own close control.
//
// Invariants: a drag starts only with the left button on the title widget or a child of it that
// leaves mouse presses alone (labels, pictures); buttons on the title keep working. The helper
// lives as long as the window.
#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace ui {

class FramelessWindow : public QObject {
    Q_OBJECT
public:
    // Makes `window` borderless and draggable by `titleBar`. The close control is any widget:
    // a button closes on its click, anything else (a picture) on a left click. Without one, a
    // small flat "X" button is put at the right end of the title widget.
    static FramelessWindow* install(QWidget* window, QWidget* titleBar, QWidget* closeControl = nullptr);

    QWidget* closeControl() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FramelessWindow(QWidget* window, QWidget* titleBar);
    void setCloseControl(QWidget* control);
    void placeCloseButton();

    QWidget* m_window;
    QPointer<QWidget> m_title;
    QPointer<QWidget> m_close;
    bool m_ownClose = false; // the "X" made here, placed by hand at the title's right end
    bool m_dragging = false;
    QPoint m_grab; // the press position relative to the window's top-left
};

} // namespace ui
