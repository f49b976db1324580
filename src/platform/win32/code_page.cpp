/*
 * Converts text from a Windows code page to UTF-8 by way of UTF-16, since Windows converts byte
 * encodings only to and from UTF-16. The code page is fixed at construction, by default the
 * system's ANSI one, and text that yields no converted length comes back unchanged.
 */
#include "platform/code_page.h"

#include <string>

#include "platform/win32/windows_api.h"

namespace kandrel::platform {

struct AnsiCodePage::Converter {
  UINT codePage = CP_ACP;
};

AnsiCodePage::AnsiCodePage() : AnsiCodePage(static_cast<int>(GetACP())) {}

AnsiCodePage::AnsiCodePage(int codePage)
    : number_(codePage),
      converter_(std::make_shared<const Converter>(Converter{static_cast<UINT>(codePage)})) {}

std::string AnsiCodePage::toUtf8(std::string_view text) const {
  if (text.empty()) return {};
  // Windows maps bytes the code page leaves undefined to the code point of the same value.
  const int inputLength = static_cast<int>(text.size());
  // Without an output buffer the call only measures. The input length is passed explicitly, so
  // neither count includes a terminator.
  const int wideLength =
      MultiByteToWideChar(converter_->codePage, 0, text.data(), inputLength, nullptr, 0);
  if (wideLength <= 0) return std::string(text);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(converter_->codePage, 0, text.data(), inputLength, wide.data(), wideLength);
  const int utf8Length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (utf8Length <= 0) return std::string(text);
  std::string utf8(static_cast<std::size_t>(utf8Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), utf8Length, nullptr,
                      nullptr);
  return utf8;
}

}  // namespace kandrel::platform
