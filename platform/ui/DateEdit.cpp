/*
 * A line edit that keeps a date in m_date beside its text. Each keystroke goes through typed(),
 * leaving the box or pressing Enter through finish(), and a calendar pick through chosen(). All
 * three emit dateEdited only when the date differs from m_date, while setDate() called from code
 * emits no dateEdited. Text that is not a whole date leaves m_date at its last value.
 */
#include "platform/ui/DateEdit.h"

#include "platform/ui/RefusedInput.h"
#include "platform/util/NumberText.h"

#include <QAction>
#include <QIcon>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {
const QString kFormat = u"dd.MM.yyyy"_s;
}

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Every prefix of a date must match, or it could not be typed: "10", "10." and "10.1" all pass
    // on the way to "10.12.2026". Whether the day exists is left to parse().
    setValidator(
        new QRegularExpressionValidator(
            QRegularExpression(u"[0-9]{0,8}|[0-9]{0,2}(\\.[0-9]{0,2}(\\.[0-9]{0,4})?)?"_s), this));
    QAction* open = addAction(QIcon::fromTheme(u"x-office-calendar"_s, style()->standardIcon(QStyle::SP_ArrowDown)),
        QLineEdit::TrailingPosition);
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateEdit::typed);
    connect(this, &QLineEdit::returnPressed, this, &DateEdit::finish);
}

QDate DateEdit::parse(const QString& text)
{
    return util::parseDateText(text);
}

void DateEdit::setDate(QDate date)
{
    m_date = date.isValid() ? date : QDate();
    setProblem({}, false);
    showDate();
}

void DateEdit::showDate()
{
    // setText() does not emit textEdited, so rewriting the box does not run typed() again.
    setText(m_date.isValid() ? m_date.toString(kFormat) : QString());
}

void DateEdit::typed(const QString& text)
{
    // Stays null for empty text, so clearing the box by typing reports a null date.
    QDate d;
    if (!text.isEmpty()) {
        // Six digits may be the start of eight ("101220" of "10122026"): taken on leaving the box.
        if (text.size() == 6 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
            setProblem({}, false);
            return;
        }
        d = parse(text);
        if (!d.isValid()) {
            setProblem(util::dateInputProblem(text), false); // not a whole date yet: said on leaving
            return;
        }
    }
    setProblem({}, false);
    if (d == m_date)
        return;
    m_date = d;
    emit dateEdited(m_date);
}

void DateEdit::chosen(QDate date)
{
    if (m_calendar)
        m_calendar->close();
    // Compared before setDate() overwrites m_date. A pick that raises both clicked and activated
    // therefore reports the date once.
    const bool changed = date != m_date;
    setDate(date);
    if (changed)
        emit dateEdited(m_date);
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setAttribute(Qt::WA_DeleteOnClose);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_calendar->setGridVisible(true);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::chosen);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::chosen);
    }
    // Today is only a starting point for an empty date; m_date changes on a pick.
    m_calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
}

// Leaving the box (or Enter): a date the text stands for is taken and shown in full; a text that
// is no date stays for correcting.
void DateEdit::finish()
{
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        // Typing the box empty has already made m_date null, so it stays empty; if code blanked
        // the text, the held date returns.
        showDate();
        return;
    }
    const QDate d = parse(t);
    if (!d.isValid()) {
        setProblem(util::dateInputProblem(t), true);
        return;
    }
    const bool changed = d != m_date;
    setDate(d);
    if (changed)
        emit dateEdited(m_date);
}

void DateEdit::setProblem(const QString& problem, bool tell)
{
    m_problem = problem;
    if (showRefusal(this, problem, tell, m_refusalShown))
        emit inputRefused(problem);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The calendar popup takes the focus while the user is still choosing, so half-typed text is
    // not judged then.
    if (!m_calendar || !m_calendar->isVisible())
        finish();
}

} // namespace ui
