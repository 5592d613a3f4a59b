#include "platform/ui/NumberEdit.h"

#include "platform/ui/BalloonTip.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/util/NumberText.h"

#include <QValidator>

namespace ui {

namespace {

// Refuses keystrokes that can never make a number; a text on its way to one ("-", "1.25" of
// "1.250.000") is intermediate. A number beyond the box's limits is refused and the reason kept.
class NumberValidator : public QValidator {
public:
    NumberValidator(const double& maximum, const int& decimals, QString& refusal, QObject* parent)
        : QValidator(parent)
        , m_maximum(maximum)
        , m_decimals(decimals)
        , m_refusal(refusal)
    {
    }

    State validate(QString& input, int&) const override
    {
        m_refusal.clear();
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
        m_refusal = util::numberInputProblem(t, m_decimals, m_maximum);
        if (!m_refusal.isEmpty())
            return Invalid;
        return util::parseNumberText(t) ? Acceptable : Intermediate;
    }

private:
    const double& m_maximum;
    const int& m_decimals;
    QString& m_refusal;
};

} // namespace

NumberEdit::NumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(m_maximum, m_decimals, m_refusal, this));
    connect(this, &QLineEdit::textEdited, this, &NumberEdit::typed);
    connect(this, &QLineEdit::inputRejected, this, &NumberEdit::refused);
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

void NumberEdit::refused()
{
    if (m_refusal.isEmpty())
        return; // a keystroke that makes no number: refused without a word, as always
    const QString message = m_refusal;
    BalloonTip::showAt(this, QStringLiteral("Uyarı"), message, 4000);
    emit inputRefused(message);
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
    showValue();
    QLineEdit::focusInEvent(event);
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    showValue();
}

} // namespace ui
