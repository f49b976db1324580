/*
 * Converts text between UTF-8 and UTF-16 by asking the system twice: once for the length, once to
 * fill a string of that size.
 */
#include "platform/win32/wide_text.h"

#include "platform/win32/windows_api.h"

namespace kandrel::platform {

std::wstring wideFromUtf8(std::string_view text) {
  // The system call treats an input length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int inputLength = static_cast<int>(text.size());
  // Because the input length is given, no terminator is counted and the string holds exactly the
  // text.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), inputLength, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), inputLength, wide.data(), length);
  return wide;
}

std::string utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int inputLength = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), inputLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), inputLength, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace kandrel::platform
