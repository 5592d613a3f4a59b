#pragma once
// Waiting indicators laid over a form.
//
// BusyOverlay: a translucent dark panel named "pnlLoading_" that covers the whole form, in front
// of its controls (which it keeps from being clicked), with a caption in the middle. One per
// form; it follows the form's size.
//
// WaitPanel: the one shared "please wait" box (360 x 162, a fixed caption), shown centred on
// whichever form asks, in front. It moves to the form that shows it.
#include <QFrame>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace ui {

class BusyOverlay : public QWidget {
    Q_OBJECT
public:
    // The form's overlay; created (hidden) when `create` and the form has none.
    static BusyOverlay* of(QWidget* form, bool create);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void cover(); // over the whole form, in front, shown

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BusyOverlay(QWidget* form);
    QString m_caption;
};

class WaitPanel : public QFrame {
    Q_OBJECT
public:
    static WaitPanel* shared(); // nullptr until first shown
    static WaitPanel* showOn(QWidget* form);
    static void hideShared();

    QString caption() const;

private:
    WaitPanel();
    QLabel* m_caption;
    static QPointer<WaitPanel> s_shared;
};

// Puts a child widget of `form` (or one given it for the purpose) centred on the form, in front.
void centreInFront(QWidget* widget, QWidget* form);

} // namespace ui
