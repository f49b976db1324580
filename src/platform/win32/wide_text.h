#pragma once

#include <string>
#include <string_view>

namespace kandrel::platform {

// Conversions between UTF-8 and the UTF-16 of the wide Win32 calls. Invalid input is replaced
// by U+FFFD, never rejected.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace kandrel::platform
