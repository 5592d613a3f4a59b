#pragma once
// How a stored number is shown decides what it is: a number in a date format is a day count
// (from 1899-12-30, or 1904-01-01 in a workbook with the 1904 date system), one in a format with
// only hours, minutes and seconds is a time of day. Values that no calendar date or time of day
// can hold stay numbers, so nothing is lost.
#include <QString>
#include <QVariant>

namespace sheet {

enum class NumberKind { Number, Date, Time };

// The kind of a built-in number format id (14–17 and 22 dates, 18–21 and 45–47 times).
NumberKind builtinFormatKind(int id);
// The kind of a format code: its first section, with quoted text, escaped characters, fill and
// padding characters and bracketed parts ([Red], [$-41F]) left out; elapsed [h], [m], [s] count
// as time parts. Day or year, or month without hours and seconds, make a date.
NumberKind formatCodeKind(const QString& code);
// The cell value of the number `v` shown in a format of that kind.
QVariant numberValue(double v, NumberKind kind, bool date1904);

} // namespace sheet
