#include "common/number_text.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <system_error>

#include "platform/decimal_separator.h"

namespace kandrel {
namespace {

constexpr int kSignificantDigits = 15;
// Below this decimal exponent (values under 0.00001) the general form switches to scientific.
constexpr int kSmallestFixedExponent = -5;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Checks the shape of a decimal number and returns it with "." as separator, ready for
// std::from_chars (which takes no leading "+").
std::optional<std::string> normalizedDecimal(std::string_view text) {
  // Built up character by character: "+1,5e+3" becomes "1.5e3".
  std::string result;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') result += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool separatorSeen = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      ++mantissaDigits;
      result += c;
    } else if ((c == '.' || c == ',') && !separatorSeen) {
      separatorSeen = true;
      result += '.';
    } else {
      break;
    }
  }
  // Digits on one side of the separator are enough, as in ",5" or "5,"; a sign or separator alone
  // is no number.
  if (mantissaDigits == 0) return std::nullopt;
  if (i == text.size()) return result;
  // Whatever stopped the loop must begin an exponent. In "1.234,5" it is the second separator, so
  // the text is refused.
  if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
  result += 'e';
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') result += '-';
    ++i;
  }
  const std::size_t exponentStart = i;
  for (; i < text.size() && isDigit(text[i]); ++i) result += text[i];
  // Refuses an "e" without digits after it and anything that follows the exponent.
  if (i == exponentStart || i != text.size()) return std::nullopt;
  return result;
}

// Pads but does not cut: 5 gives "05", 100 gives "100". The value must not be negative.
std::string twoDigits(std::int64_t value) {
  std::string text = std::to_string(value);
  return value < 10 ? "0" + text : text;
}

// A value rounded to 15 significant digits: digits without trailing zeros, the first one standing
// for 10^exponent.
struct RoundedDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

RoundedDecimal roundedDecimal(double value) {
  // "-d.dddddddddddddde+x": one rounding, done by the standard library.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view scientific(buffer.data(),
                                    static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t exponentMark = scientific.find('e');
  RoundedDecimal decimal;
  decimal.negative = scientific.front() == '-';
  for (const char c : scientific.substr(0, exponentMark)) {
    if (isDigit(c)) decimal.digits += c;
  }
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  std::string_view exponent = scientific.substr(exponentMark + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
  return decimal;
}

// "1,5E20", "2E-7"
std::string scientificText(const RoundedDecimal& decimal, std::string_view separator) {
  std::string text(1, decimal.digits.front());
  // Appends the digits from the second one on; a single digit gets no separator.
  if (decimal.digits.size() > 1) text.append(separator).append(decimal.digits, 1);
  return text + "E" + std::to_string(decimal.exponent);
}

// "0,0001", "12", "123,45"
std::string fixedText(const RoundedDecimal& decimal, std::string_view separator) {
  if (decimal.exponent < 0) {
    std::string text = "0";
    // Digits "1" with exponent -4 get three zeros after the separator: "0,0001".
    text.append(separator).append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
    return text + decimal.digits;
  }
  const auto integerDigits = static_cast<std::size_t>(decimal.exponent) + 1;
  std::string text = decimal.digits.substr(0, integerDigits);
  // Digits "12" with exponent 3 need four integer places, so two zeros are added: "1200".
  if (decimal.digits.size() <= integerDigits) return text.append(integerDigits - text.size(), '0');
  return text.append(separator).append(decimal.digits, integerDigits);
}

}  // namespace

std::optional<double> tryParseFloatTolerant(std::string_view text) {
  const std::optional<std::string> normalized = normalizedDecimal(trimBlanks(text));
  if (!normalized) return std::nullopt;
  double value = 0.0;
  const char* end = normalized->data() + normalized->size();
  const auto [last, error] = std::from_chars(normalized->data(), end, value);
  // A value outside the range of a double, such as "1e999", is an error here and counts as
  // unreadable.
  if (error != std::errc() || last != end) return std::nullopt;
  return value;
}

double ParseFloatTolerant(std::string_view text) {
  return tryParseFloatTolerant(text).value_or(0.0);
}

std::optional<std::int32_t> parseWholeNumber(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  // Covers a lone sign, and also keeps text.front() below from being called on an empty text.
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!isDigit(c)) return std::nullopt;
  }
  // from_chars takes a "-" but no "+": hand it the sign only when it is one.
  const std::string_view parsed = (text.front() == '-') ? text : digits;
  std::int32_t value = 0;
  const auto [last, error] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
  // "2147483648" passes the digit check but does not fit 32 bits, so it ends here.
  if (error != std::errc() || last != parsed.data() + parsed.size()) return std::nullopt;
  return value;
}

std::string secondsToClockText(std::int32_t seconds) {
  // Only a broken feed sends a negative time; it is shown with a sign rather than garbled.
  const std::int64_t total = std::abs(static_cast<std::int64_t>(seconds));
  const std::string clock =
      twoDigits(total / 3600) + ":" + twoDigits(total % 3600 / 60) + ":" + twoDigits(total % 60);
  return seconds < 0 ? "-" + clock : clock;
}

std::string formatGeneral(double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0.0) return "0";
  const RoundedDecimal decimal = roundedDecimal(value);
  const bool fixed =
      decimal.exponent >= kSmallestFixedExponent && decimal.exponent < kSignificantDigits;
  const std::string text =
      fixed ? fixedText(decimal, decimalSeparator) : scientificText(decimal, decimalSeparator);
  return decimal.negative ? "-" + text : text;
}

std::string formatGeneral(double value) {
  // The user's locale does not change while the program runs: asked once per process.
  static const std::string separator = platform::userDecimalSeparator();
  return formatGeneral(value, separator);
}

}  // namespace kandrel
