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

#include <QStringView>

#include <optional>

namespace util {

// The value of `text`; nothing when it is empty or no number. With decimals >= 0 the value is
// rounded to that many decimals half away from zero on the typed digits (so "2,675" gives 2.68).
std::optional<double> parseNumberText(QStringView text, int decimals = -1);

} // namespace util
