#pragma once
// A time box: "HH:mm" text, typed as the date box is (DateEdit.h). "10:00", "9:30", "1000", "930"
// and an hour alone ("10", "9") are times; the shorter forms are taken on leaving the box (or
// Enter), the whole ones as they are typed. The box always holds a time: leaving it empty shows the
// last time again. A click that enters the box selects its text, so that digits typed next replace
// the time.
//
// Invariants: time() is the last complete time typed or set; a text that is no time ("25:00",
// "10:75") never becomes the time. Leaving the box shows the time in full; a text that is no time
// stays for correcting, with a balloon saying so: the box is refused (problem() says why) until it
// is corrected or a time is set. Every change by the user is reported once through timeEdited;
// setTime reports nothing.
#include <QLineEdit>
#include <QTime>

namespace ui {

class TimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);

    QTime time() const { return m_time; }
    void setTime(QTime time); // an invalid time is midnight

    // The time a text stands for; invalid for anything else.
    static QTime parse(const QString& text);
    // Why the text in the box is not its time; empty when it is (or the box is empty).
    QString problem() const { return m_problem; }
    // Takes the typed text as leaving the box does.
    void commitText() { finish(); }

signals:
    void timeEdited(QTime time);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void typed(const QString& text);
    void finish();
    void setProblem(const QString& problem, bool tell);

    QTime m_time { 0, 0 };
    QString m_problem;
    bool m_clickEntered = false;
};

} // namespace ui
