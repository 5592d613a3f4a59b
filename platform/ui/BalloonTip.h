#pragma once
// A short notice pointing at a control: a small frameless window with a bold title and a text,
// its stem at the control's lower middle and its body opening to the left and down, no icon.
// It hides after the given time or when clicked.
//
// Invariants: one balloon at a time; a new notice replaces the one showing. The balloon belongs
// to the control's window and goes with it.
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace ui {

class BalloonTip : public QWidget {
    Q_OBJECT
public:
    // Shows the notice at `target` for `msecs` milliseconds; nothing for a missing target.
    static BalloonTip* showAt(QWidget* target, const QString& title, const QString& text, int msecs);
    static BalloonTip* current(); // the balloon showing, or nullptr

    QString title() const;
    QString text() const;
    QPoint stemPoint() const; // the tip of the stem, in global coordinates

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BalloonTip(QWidget* parent);
    void place(QWidget* target);

    QLabel* m_title;
    QLabel* m_text;
    QTimer* m_timer;
    static QPointer<BalloonTip> s_current;
};

} // namespace ui
