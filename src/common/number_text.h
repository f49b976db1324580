#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kandrel {

// Reads a number written with "." or "," as decimal separator, whatever the user's own separator
// is: optional blanks around it, an optional sign, digits with at most one separator, an optional
// exponent. Group separators are not supported ("1.234,5" reads as 0). Anything unreadable gives 0.
double ParseFloatTolerant(std::string_view text);

// As ParseFloatTolerant, but says when the text is no number instead of giving 0.
std::optional<double> tryParseFloatTolerant(std::string_view text);

// A whole number: decimal digits with an optional sign and nothing else (no blanks). A text that
// is none, or whose value does not fit 32 bits, gives nullopt.
std::optional<std::int32_t> parseWholeNumber(std::string_view text);

// 3725 -> "01:02:05"; hours are not wrapped at 24 (90000 -> "25:00:00").
std::string secondsToClockText(std::int32_t seconds);

// A number in the general form with up to 15 significant digits and the user's decimal separator:
// fixed notation ("1,5", "-12", "0,0001") unless the value has more than 15 integer digits or is
// below 0.00001, then scientific ("1,5E20", "2E-7"). Trailing zeros are dropped.
std::string formatGeneral(double value);

// As formatGeneral(double), with the given decimal separator instead of the user's.
std::string formatGeneral(double value, std::string_view decimalSeparator);

}  // namespace kandrel
