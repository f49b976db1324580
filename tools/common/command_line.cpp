/*
 * Parses an option's text with strtol and settles syntax and range in one condition, so a caller
 * only ever gets back a usable number.
 */
#include "common/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>

namespace kandrel::tools {

long wholeNumberOption(std::string_view tool, std::string_view option, const char* text,
                       long lowest, long highest, std::string_view usage) {
  char* end = nullptr;
  // strtol reports overflow through errno but never clears it, so an older error would reject a
  // good number.
  errno = 0;
  const long value = text == nullptr ? 0 : std::strtol(text, &end, 10);
  // The null test comes first: without text, end is still null and must not be read.
  if (text == nullptr || *text == '\0' || *end != '\0' || errno != 0 || value < lowest ||
      value > highest) {
    std::cerr << tool << ": " << option << " needs a whole number from " << lowest << " to "
              << highest << "\n"
              << usage;
    std::exit(2);
  }
  return value;
}

}  // namespace kandrel::tools
