/*
 * Copies a text byte by byte, putting values in place of numbered placeholders.
 */
#include "i18n/placeholders.h"

#include <cstddef>

namespace kandrel {

std::string fillPlaceholders(std::string_view text,
                             std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool placeholder =
        text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9';
    const auto number = placeholder ? static_cast<std::size_t>(text[at + 1] - '0') : 0;
    // One digit counts: with one value, "%12" becomes that value followed by "2", and "%2" stays.
    if (placeholder && number <= values.size()) {
      filled += *(values.begin() + (number - 1));
      ++at;
    } else {
      filled += text[at];
    }
  }
  return filled;
}

}  // namespace kandrel
