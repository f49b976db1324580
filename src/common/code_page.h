#pragma once

#include <string>
#include <string_view>

namespace kandrel {

// Converts text in the system's 8-bit ANSI code page to UTF-8. On Windows that is the system's code
// page; elsewhere the one Wine would pick for the user's locale. Bytes the code page leaves
// undefined map to the code point of the same value, as Windows does (0x81 -> U+0081).
std::string ansiToUtf8(std::string_view ansiText);

}  // namespace kandrel
