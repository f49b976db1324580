/*
 * Gives the user's decimal separator as UTF-8, or "." when it cannot be read.
 */
#include "platform/decimal_separator.h"

#include "platform/win32/windows_api.h"

namespace kandrel::platform {

std::string userDecimalSeparator() {
  wchar_t wide[8] = {};
  const int wideLength = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, wide, 8);
  // The count includes the terminating null: a comma gives 2, an empty separator 1.
  if (wideLength <= 1) return ".";
  char utf8[32] = {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide, wideLength - 1, utf8, sizeof utf8, nullptr, nullptr);
  if (length <= 0) return ".";
  return std::string(utf8, static_cast<std::size_t>(length));
}

}  // namespace kandrel::platform
