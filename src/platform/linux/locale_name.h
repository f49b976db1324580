#pragma once

// Linux only: the user's locale as the environment names it, split into its parts.

#include <string>

namespace kandrel::platform {

struct LocaleName {
  std::string language;   // "de" of "de_DE.UTF-8@euro"
  std::string territory;  // "DE"
  std::string modifier;   // "euro"
};

// The locale the user chose for `category` ("LC_CTYPE", "LC_NUMERIC"): LC_ALL, then the category's
// own variable, then LANG, as the C library would pick it. Empty when none is set.
std::string userLocaleName(const char* category);

LocaleName splitLocaleName(const std::string& name);

}  // namespace kandrel::platform
