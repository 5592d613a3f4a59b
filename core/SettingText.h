// The text form in which settings values are stored (INI files and settings rows) and the way
// back. Written values use the program's Turkish forms: decimals with a comma ("12,5", up to 15
// significant digits), dates "dd.mm.yyyy" (with " hh:mm:ss" when there is a time of day).
// Reading also accepts what older files hold: "12.5", "true"/"false", "-1", ISO dates.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Booleans: settings rows hold a value's own text ("True"/"False"); INI files hold "1"/"0".
// A caller that stores a check box state as "-1"/"0" passes the integer.
enum class BoolText { Words, Digits };

// The first four are the INI helper's value kinds, with the same numbers.
enum class SettingKind { Text = 0, Integer = 1, Boolean = 2, Float = 3, Date = 4, DateTime = 5 };

// The stored text of a value; an invalid or null value gives an empty text.
QString settingText(const QVariant& value, BoolText bools = BoolText::Words);

// The stored text read back as the kind (QString, int, bool, double, QDate, QDateTime), or
// nothing when the text does not read as that kind. Booleans: "True"/"False" in any case, or a
// number, true when not zero. Decimals: "," or "." as the point, no grouping.
std::optional<QVariant> settingValue(const QString& text, SettingKind kind);
