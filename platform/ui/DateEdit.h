#pragma once
// A date box that can be empty: "dd.MM.yyyy" text, an empty box is a null date, a calendar
// pop-up from the button at its end. Clearing the whole text (select all, Delete or Backspace)
// makes the date null. Digits alone are a date too: "10122026", "101226" (10.12.2026).
//
// Invariants: date() is invalid (null) or the last complete date typed or chosen; a text that is no
// date never becomes the date. Leaving the box shows the date in full; a text that is no date
// ("31.02.2026", "12.0") stays for correcting, with a balloon saying so: the box is refused
// (problem() says why) and the date stays the last one taken until the text is corrected or a date
// is set. A form saves nothing while one of its boxes is refused (ui::firstRefusedInput). Every
// change by the user (a completed date, a cleared box, a day chosen in the calendar) is reported
// once through dateEdited; setDate reports nothing.
#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QPointer>

namespace ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QDate date() const { return m_date; } // invalid when empty
    bool isNull() const { return !m_date.isValid(); }
    void setDate(QDate date); // an invalid date empties the box

    // Opens the calendar under the box on the date (today when empty); a click on a day takes it.
    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; } // the open pop-up, or nullptr

    // The date a text stands for (util::parseDateText); invalid for anything else.
    static QDate parse(const QString& text);
    // Why the text in the box is not its date; empty when it is (or the box is empty).
    QString problem() const { return m_problem; }
    // Whether a text left in the box shows the balloon (off where the caller reports it).
    void setRefusalShown(bool shown) { m_refusalShown = shown; }
    // Takes the typed text as leaving the box does ("101226" waits for leaving, as it may be the
    // start of eight digits): a save reached by a button that takes no focus sees it.
    void commitText() { finish(); }

signals:
    void dateEdited(QDate date);
    void inputRefused(const QString& message); // the box was left with a text that is no date

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typed(const QString& text);
    void chosen(QDate date);
    void showDate();
    void finish();
    void setProblem(const QString& problem, bool tell);

    QDate m_date;
    QString m_problem;
    bool m_refusalShown = true;
    QPointer<QCalendarWidget> m_calendar;
};

} // namespace ui
