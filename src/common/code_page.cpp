#include "common/code_page.h"

#include "platform/code_page.h"

namespace kandrel {

std::string ansiToUtf8(std::string_view ansiText) {
  // The code page follows the system's settings, which do not change while the program runs:
  // chosen once per process, then only read (safe from every thread).
  static const platform::AnsiCodePage codePage;
  return codePage.toUtf8(ansiText);
}

}  // namespace kandrel
