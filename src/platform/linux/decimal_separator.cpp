#include "platform/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/linux/locale_name.h"

namespace kandrel::platform {
namespace {

// Languages whose usual decimal separator is a comma, for locales this system has not installed.
bool languageUsesComma(std::string_view language) {
  static constexpr std::string_view kCommaLanguages[] = {
      "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi",
      "fr", "gl", "hr", "hu", "id", "is", "it", "kk", "lt", "lv", "mk", "nb", "nl", "nn",
      "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi"};
  return std::ranges::find(kCommaLanguages, language) != std::end(kCommaLanguages);
}

}  // namespace

std::string userDecimalSeparator() {
  const std::string name = userLocaleName("LC_NUMERIC");
  if (name.empty() || name == "C" || name == "POSIX") return ".";
  // A locale object of our own: the process locale (setlocale) stays untouched.
  if (locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), nullptr)) {
    std::string separator = nl_langinfo_l(RADIXCHAR, locale);
    freelocale(locale);
    if (!separator.empty()) return separator;
  }
  return languageUsesComma(splitLocaleName(name).language) ? "," : ".";
}

}  // namespace kandrel::platform
