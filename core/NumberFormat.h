// The one number formatter for the program's display patterns ("###,###,##0.00#", "0.00", ...),
// with the pattern rules of the original platform's FormatFloat and Turkish separators.
// Invariants: rounding is half away from zero on the decimal form of the value (2.675 -> 2,68),
// never on its binary form; a value that rounds to zero never shows a minus sign.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

struct NumberSeparators {
    QChar thousands = u'.';
    QChar decimal = u',';
};

// Pattern rules: '0' a digit always shown, '#' a digit shown when significant, '.' the decimal
// point (the first one counts), ',' anywhere = group thousands; optional decimals drop trailing
// zeros; "pos;neg;zero" sections; text in '...' or "..." and other characters are copied before
// or after the number. An empty pattern gives formatGeneral. No scientific ("E+") patterns.
QString formatFloat(const QString& pattern, double value, NumberSeparators sep = {});

// The same for an amount given exactly as decimal text: an optional "-", digits and an optional
// point ("," or "."), no grouping or exponent; every digit counts (no cut to 15 digits), so
// amounts beyond a double's precision format exactly. The pattern is not empty. A text that is
// not such a number gives nothing.
std::optional<QString> formatDecimalText(const QString& pattern, QStringView text, NumberSeparators sep = {});
// Up to 15 significant digits, no grouping; scientific ("1,5E20", "1E-6") when the value has more
// than 15 integer digits or is below 0.00001.
QString formatGeneral(double value, QChar decimalSeparator = u',');
// The way back: decimal text as above with formatGeneral's optional exponent ("E", a sign, digits),
// the point "," or "."; nothing for any other text ("+5", "1e5", "1.000,5").
std::optional<double> readGeneral(QStringView text);

// An amount with "###,###,##0.00": 1234,5 -> "1.234,50".
QString fnk_TutarFormat(double tutar);
