#pragma once
// Display texts of field values in grids and bound editors. Numbers go through the program's one
// number formatter, which the program installs (platform code cannot reach it); dates use the
// program's Turkish forms, never the locale's.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace ui {

// pattern ("###,###,##0.00#"; empty = general form) and value -> text
using NumberFormatter = std::function<QString(const QString& pattern, double value)>;

void setNumberFormatter(NumberFormatter formatter);
bool hasNumberFormatter();

// The display text of a value. Numbers: the pattern through the installed formatter (the
// number's own text without one). Date-times: the pattern as a Qt date format, by default
// "dd.MM.yyyy", with " HH:mm" when the value has a time of day. Others: their text.
QString displayText(const QVariant& value, const QString& pattern = {});

// The Qt date format a date-time is shown and edited in: "dd.MM.yyyy", with " HH:mm" when it has a
// time of day.
QString dateFormatOf(const QDateTime& value);

// A number as an editor shows it for typing: general form, decimal comma, no grouping.
QString editText(double value);
// The same with at least the decimals `pattern` always shows (its 0s after the point): an amount
// of "###,###,##0.00#" is typed over as "452,70", never "452,7".
QString editText(double value, const QString& pattern);

} // namespace ui
