#pragma once
// A line edit for amounts and quantities typed the Turkish way (see util::parseNumberText):
// "1.250,50", "1250,5", "-3", or "1250.50" from the numeric keypad.
//
// Invariants: value() is null (empty box) or the last number the text stood for; a text that is no
// number never becomes the value. While the box has focus it shows the value for typing (decimal
// comma, no grouping, the pattern's fixed decimals: "452,70"); without focus it shows the value in
// its display pattern. Each keystroke that leaves a complete number reports it at once
// (valueEdited), so a toolbar button that takes no focus still sees what was typed; leaving the box
// with an unfinished text shows the value again. A text the box cannot take (a number with more
// than 15 significant digits or beyond the box's maximum, or left unfinished as "-" or "1.2.3")
// stays as typed, with a balloon saying why: the box is refused (problem() says why) and its value
// stays the last one taken, until the text is corrected or a value is set. Nothing typed is cut or
// replaced without a word; a form saves nothing while one of its boxes is refused
// (ui::firstRefusedInput).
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

    // Why the text in the box is not its value; empty when it is (or the box is empty).
    QString problem() const { return m_problem; }

signals:
    void valueEdited(const QVariant& value); // typed by the user: a double, or null when cleared
    void inputRefused(const QString& message); // a text typed was not taken (said in a balloon)

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typed(const QString& text);
    void showValue();
    void finish();
    void setProblem(const QString& problem, bool tell);

    QVariant m_value;
    int m_decimals = -1;
    QString m_pattern;
    double m_maximum = 0;
    QString m_problem; // why the text is not the value
    bool m_finished = false; // leaving the box was handled by editingFinished
};

} // namespace ui
