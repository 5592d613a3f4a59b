#include "platform/ui/DateEdit.h"

#include <QAction>
#include <QIcon>
#include <QRegularExpressionValidator>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {
const QString kFormat = u"dd.MM.yyyy"_s;
}

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,2}(\\.[0-9]{0,2}(\\.[0-9]{0,4})?)?"_s), this));
    QAction* open = addAction(QIcon::fromTheme(u"x-office-calendar"_s, style()->standardIcon(QStyle::SP_ArrowDown)),
        QLineEdit::TrailingPosition);
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateEdit::typed);
}

QDate DateEdit::parse(const QString& text)
{
    // The year in full: "01.01.20" is a date still being typed, not the year 20.
    static const QRegularExpression whole(u"^[0-9]{1,2}\\.[0-9]{1,2}\\.[0-9]{4}$"_s);
    if (!whole.match(text).hasMatch())
        return {};
    QDate d = QDate::fromString(text, kFormat);
    if (!d.isValid())
        d = QDate::fromString(text, u"d.M.yyyy"_s);
    return d;
}

void DateEdit::setDate(QDate date)
{
    m_date = date.isValid() ? date : QDate();
    showDate();
}

void DateEdit::showDate()
{
    setText(m_date.isValid() ? m_date.toString(kFormat) : QString());
}

void DateEdit::typed(const QString& text)
{
    QDate d;
    if (!text.isEmpty()) {
        d = parse(text);
        if (!d.isValid())
            return; // not a whole date yet
    }
    if (d == m_date)
        return;
    m_date = d;
    emit dateEdited(m_date);
}

void DateEdit::chosen(QDate date)
{
    if (m_calendar)
        m_calendar->close();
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
    m_calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_calendar || !m_calendar->isVisible())
        showDate();
}

} // namespace ui
