#include "platform/ui/NumberEdit.h"

#include "platform/ui/DisplayFormat.h"
#include "platform/util/NumberText.h"

#include <QValidator>

namespace ui {

namespace {

// Refuses keystrokes that can never make a number; a text on its way to one ("-", "1.25" of
// "1.250.000") is intermediate.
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
    connect(this, &QLineEdit::editingFinished, this, &NumberEdit::showValue);
}

void NumberEdit::setValue(const QVariant& value)
{
    m_value = value.isNull() ? QVariant() : QVariant(value.toDouble());
    showValue();
}

void NumberEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
}

void NumberEdit::setDisplayFormat(const QString& pattern)
{
    m_pattern = pattern;
    if (!hasFocus())
        showValue();
}

void NumberEdit::typed(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        m_value = QVariant();
    } else if (const std::optional<double> v = util::parseNumberText(text, m_decimals)) {
        m_value = *v;
    } else {
        return; // not a number yet
    }
    emit valueEdited(m_value);
}

void NumberEdit::showValue()
{
    if (m_value.isNull())
        setText(QString());
    else if (hasFocus())
        setText(editText(m_value.toDouble()));
    else
        setText(ui::displayText(m_value, m_pattern));
}

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    showValue();
    QLineEdit::focusInEvent(event);
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    showValue();
}

} // namespace ui
