// Numbers as a Turkish user types them: decimal comma, dots grouping thousands, and the numeric
// keypad's dot standing for the decimal comma.
//
// Rules: an optional leading "-", then digits with at most one ",". Before the comma, dots must
// group thousands properly ("1.250.000": a first group of one to three digits not starting with
// 0, then groups of three). With no comma, a text whose dots group properly is a whole number
// ("1.250" = 1250); otherwise one single dot is the keypad's decimal point ("1250.50", "3.5",
// "0.125"). Blanks around the number are ignored; anything else is no number.
//
// This differs from the settings' general number form (core readGeneral): that one takes "." and
// "," alike as the point, never grouping, and an exponent.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace util {

// What a stored REAL holds exactly: 15 significant digits.
inline constexpr int kMaxSignificantDigits = 15;
// The largest amount of money held exactly to the kuruş.
inline constexpr double kMaxMoney = 999999999999.99;

// The value of `text`; nothing when it is empty or no number. With decimals >= 0 the value is
// rounded to that many decimals half away from zero on the typed digits (so "2,675" gives 2.68).
std::optional<double> parseNumberText(QStringView text, int decimals = -1);

// Why a number text is not taken as typed, in Turkish: more than 15 significant digits (leading
// zeros, trailing zeros of the fraction and decimals beyond `decimals` do not count), or a value
// beyond +-maxAbs (0: no bound). Empty when it is taken, or when the text is no number.
QString numberInputProblem(QStringView text, int decimals = -1, double maxAbs = 0);
// Why a text left in a number box is not taken: the limits above, or no number at all ("-",
// "1.2.3"). Empty when the box may keep it (a number within the limits, or nothing).
QString numberTextProblem(QStringView text, int decimals = -1, double maxAbs = 0);
// The same for a value beyond +-maxAbs, or not finite; empty when it is within.
QString numberValueProblem(double value, double maxAbs);

// The value rounded to `decimals` places half away from zero on its 15-digit decimal form, so
// 1.005 gives 1.01 where the binary form would give 1.00. Not finite: as it is.
double roundDecimals(double value, int decimals);

// A date as typed: "d.M.yyyy" ("31.12.2026", "1.2.2026"), or digits alone, "ddMMyyyy"
// ("10122026") or "ddMMyy" ("101226", the year in 2000-2099). Invalid for anything else and for a
// day the calendar lacks ("31.02.2026").
QDate parseDateText(QStringView text);
// The Turkish message refusing a typed text that is no date; empty when it is one.
QString dateInputProblem(QStringView text);

} // namespace util
