#include "platform/ui/NumberEdit.h"

#include "platform/ui/DisplayFormat.h"
#include "platform/ui/RefusedInput.h"
#include "platform/util/NumberText.h"

#include <QFocusEvent>
#include <QValidator>

namespace ui {

namespace {

// Refuses keystrokes that can never make a number; a text on its way to one ("-", "1.25" of
// "1.250.000") is intermediate. A number beyond the box's limits is taken as text: the box says
// it is refused (NumberEdit::problem) and keeps it for correcting.
class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const QString t = input.trimmed();
        if (t.isEmpty())
            return Acceptable;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            const bool ok = (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || (c == u'-' && i == 0);
            if (!ok)
                return Invalid;
        }
        const qsizetype comma = t.indexOf(u',');
        if (comma >= 0 && (t.indexOf(u',', comma + 1) >= 0 || t.indexOf(u'.', comma) >= 0))
            return Invalid;
        return util::parseNumberText(t) ? Acceptable : Intermediate;
    }
};

} // namespace

NumberEdit::NumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(this));
    connect(this, &QLineEdit::textEdited, this, &NumberEdit::typed);
    connect(this, &QLineEdit::editingFinished, this, &NumberEdit::finish);
}

void NumberEdit::setValue(const QVariant& value)
{
    m_value = value.isNull() ? QVariant() : QVariant(value.toDouble());
    setProblem({}, false);
    showValue();
}

void NumberEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
}

void NumberEdit::setDisplayFormat(const QString& pattern)
{
    m_pattern = pattern;
    if (!hasFocus() && m_problem.isEmpty())
        showValue();
}

void NumberEdit::typed(const QString& text)
{
    if (const QString problem = util::numberTextProblem(text, m_decimals, m_maximum); !problem.isEmpty()) {
        // Beyond the limits is said at once; a number still being typed ("-") when the box is left so.
        const bool beyond = !util::numberInputProblem(text, m_decimals, m_maximum).isEmpty();
        setProblem(problem, beyond && problem != m_problem);
        return;
    }
    setProblem({}, false);
    m_value = text.trimmed().isEmpty() ? QVariant() : QVariant(*util::parseNumberText(text, m_decimals));
    emit valueEdited(m_value);
}

void NumberEdit::setProblem(const QString& problem, bool tell)
{
    m_problem = problem;
    if (showRefusal(this, problem, tell))
        emit inputRefused(problem);
}

// Leaving the box (or Enter): a refused text stays and is said again; a number is shown formatted.
void NumberEdit::finish()
{
    m_finished = true;
    if (m_problem.isEmpty())
        showValue();
    else
        setProblem(m_problem, true);
}

void NumberEdit::showValue()
{
    if (m_value.isNull())
        setText(QString());
    else if (hasFocus())
        setText(editText(m_value.toDouble(), m_pattern));
    else
        setText(ui::displayText(m_value, m_pattern));
}

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    if (m_problem.isEmpty())
        showValue();
    QLineEdit::focusInEvent(event);
    // Entered by the keyboard or the form's Enter walk, what is typed replaces the amount; a click
    // places the cursor where it lands.
    if (m_problem.isEmpty() && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    m_finished = false;
    QLineEdit::focusOutEvent(event); // editingFinished for a number text
    if (!m_finished)
        finish();
}

} // namespace ui
