#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kandrel::platform {

// An 8-bit Windows code page ("ANSI" code page) and its conversion to UTF-8. Bytes the code page
// leaves undefined become the code point of the same value, as Windows converts them
// (0x81 in code page 1252 -> U+0081). Safe to use from several threads at once.
class AnsiCodePage {
 public:
  // The system's code page: on Windows the one Windows uses, elsewhere the one Wine would pick
  // for the user's locale (LC_ALL, LC_CTYPE, LANG; 1252 when none is set).
  AnsiCodePage();
  // A given code page by number, for instance 1250.
  explicit AnsiCodePage(int codePage);

  int number() const { return number_; }
  std::string toUtf8(std::string_view text) const;

  struct Converter;  // per system

 private:
  int number_;
  std::shared_ptr<const Converter> converter_;
};

}  // namespace kandrel::platform
