#pragma once
// A line edit for amounts and quantities typed the Turkish way (see util::parseNumberText):
// "1.250,50", "1250,5", "-3", or "1250.50" from the numeric keypad.
//
// Invariants: value() is null (empty box) or the last number the text stood for; a text that is
// no number never becomes the value. While the box has focus it shows the value for typing
// (decimal comma, no grouping, the pattern's fixed decimals: "452,70"); without focus it shows the value in its display pattern. Each
// keystroke that leaves a complete number reports it at once (valueEdited), so a toolbar button
// that takes no focus still sees what was typed; leaving the box with an unfinished text shows
// the value again. A keystroke or paste that would make a number the journal cannot hold exactly
// (more than 15 significant digits, or beyond the box's maximum) is refused with a balloon
// saying why; the box keeps what it had.
#include <QLineEdit>
#include <QVariant>

namespace ui {

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    QVariant value() const { return m_value; } // double, or null
    void setValue(const QVariant& value); // shows it; a number or null, not reported

    // Decimals kept of a typed number (rounded half away from zero); -1 keeps them all.
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    // The number pattern shown without focus ("###,###,##0.00#"); empty = the general form.
    void setDisplayFormat(const QString& pattern);
    QString displayFormat() const { return m_pattern; }
    // The largest value typed, either sign (util::kMaxMoney for amounts); 0: only the digit limit.
    void setMaximum(double maxAbs) { m_maximum = maxAbs; }
    double maximum() const { return m_maximum; }

signals:
    void valueEdited(const QVariant& value); // typed by the user: a double, or null when cleared
    void inputRefused(const QString& message); // a text beyond the limits was not taken

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typed(const QString& text);
    void showValue();
    void refused();

    QVariant m_value;
    int m_decimals = -1;
    QString m_pattern;
    double m_maximum = 0;
    QString m_refusal; // why the validator last refused a text
};

} // namespace ui
