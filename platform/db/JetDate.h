// Dates as the embedded engine stores them: Jet's day numbers.
//
// A value is the number of days since 1899-12-30 with the time of day as the
// fraction (0.5 = noon). Before 1899-12-30 the whole part counts days back and
// the fraction still adds time forward (-1.25 = 1899-12-29 06:00), as in Jet.
// Times are wall-clock times: no time zone enters the number.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

// The day number of a date and time; NaN for an invalid QDateTime (SQLite
// stores a bound NaN as NULL).
double toJetDate(const QDateTime& dt);
// The same from a wall-clock date and time (no time-zone work, so cheap); NaN
// when either is invalid.
double toJetDate(QDate date, QTime time);

// The local date and time of a day number, to the millisecond; an invalid
// QDateTime for NaN, infinities and values outside the years 100..9999.
QDateTime fromJetDate(double value);
// Whether fromJetDate gives a valid date-time for the number.
bool jetDateInRange(double value);
// The wall-clock milliseconds since 1899-12-30 of a day number, as fromJetDate reads it: ordered
// like the date-times (a day number before 1899 is not), equal when they are.
qint64 jetDateMsecs(double value);
qint64 jetDateMsecs(QDate date, QTime time);

// The shortest text that reads back as the same day number, always with a
// decimal point so SQLite types it REAL ("45657.0", "45657.5").
QString jetDateNumberText(double value);

// Reads the date forms that SQL texts carry: "yyyy-mm-dd[ hh:nn[:ss[.zzz]]]"
// and Jet's "m/d/yyyy[ hh:nn[:ss]]" (day and month swapped when only that
// reading is a valid date). Nothing for anything else.
std::optional<QDateTime> parseJetDateText(QStringView text);
std::optional<std::pair<QDate, QTime>> parseJetDateParts(QStringView text);
