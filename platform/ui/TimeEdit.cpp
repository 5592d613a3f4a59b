/*
 * Keeps the shown text and the held time apart: m_time changes only through a text that parses or
 * through setTime(), while m_problem carries the reason a text is refused. Edits go to typed(),
 * which takes complete times at once and leaves the text alone; Enter and losing the focus go to
 * finish(), which also takes the short forms and rewrites the text in full. Both compare with
 * m_time before emitting, so a time taken while typing is not reported again on leaving.
 */
#include "platform/ui/TimeEdit.h"

#include "platform/ui/RefusedInput.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {
const QString kFormat = u"HH:mm"_s;
const QString kProblem = u"Saat 00:00 ile 23:59 arasında olmalı."_s;
}

TimeEdit::TimeEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Limits the shape, not the range: "25:00" fits and is left to parse(). The empty text and the
    // short forms fit too, so Enter still reaches finish() with them.
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,4}|[0-9]{1,2}:[0-9]{0,2}"_s), this));
    setText(m_time.toString(kFormat));
    connect(this, &QLineEdit::textEdited, this, &TimeEdit::typed);
    connect(this, &QLineEdit::returnPressed, this, &TimeEdit::finish);
}

QTime TimeEdit::parse(const QString& text)
{
    const QString t = text.trimmed();
    QString saat = t, dakika;
    if (const qsizetype iki = t.indexOf(u':'); iki >= 0) {
        saat = t.left(iki);
        dakika = t.mid(iki + 1);
    } else if (t.size() > 2) {
        // Digits alone: the last two are the minutes ("930", "1000").
        saat = t.left(t.size() - 2);
        dakika = t.right(2);
    }
    bool ok1 = false, ok2 = true;
    const int s = saat.toInt(&ok1);
    // "9:" leaves dakika empty and means 9:00, while ":30" leaves saat empty and is invalid.
    const int d = dakika.isEmpty() ? 0 : dakika.toInt(&ok2);
    if (!ok1 || !ok2 || saat.isEmpty() || saat.size() > 2 || dakika.size() > 2)
        return {};
    return QTime(s, d); // invalid beyond 23:59
}

void TimeEdit::setTime(QTime time)
{
    // Seconds are dropped, or a later comparison with a parsed time would see a change the user
    // never made.
    m_time = time.isValid() ? QTime(time.hour(), time.minute()) : QTime(0, 0);
    setProblem({}, false);
    setText(m_time.toString(kFormat));
}

void TimeEdit::typed(const QString& text)
{
    // Taken while typing once whole: two digits of minutes after the colon, or four digits. An
    // hour alone or three digits ("10", "930") may be the start of more: taken on leaving the box.
    const qsizetype iki = text.indexOf(u':');
    const bool butun = iki >= 0 ? text.size() - iki - 1 == 2 : text.size() == 4;
    if (!butun) {
        setProblem({}, false);
        return;
    }
    const QTime t = parse(text);
    if (!t.isValid()) {
        setProblem(kProblem, false);
        return;
    }
    setProblem({}, false);
    if (t == m_time)
        return;
    m_time = t;
    emit timeEdited(m_time);
}

void TimeEdit::finish()
{
    if (text().trimmed().isEmpty()) {
        setTime(m_time);
        return;
    }
    const QTime t = parse(text());
    if (!t.isValid()) {
        setProblem(kProblem, true);
        return;
    }
    const bool changed = t != m_time;
    setTime(t);
    if (changed)
        emit timeEdited(m_time);
}

void TimeEdit::setProblem(const QString& problem, bool tell)
{
    m_problem = problem;
    showRefusal(this, problem, tell);
}

void TimeEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_clickEntered = event->reason() == Qt::MouseFocusReason;
}

void TimeEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A drag that selected a part keeps it.
    if (m_clickEntered && !hasSelectedText())
        selectAll();
    // Cleared after the first release, so later clicks in the focused box place the cursor.
    m_clickEntered = false;
}

void TimeEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    finish();
}

} // namespace ui
