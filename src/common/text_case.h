#pragma once

#include <string>
#include <string_view>

namespace kandrel {

// The UTF-8 text with its capital letters made small, for comparing texts without regard to case
// as Windows does for names: ASCII, the Latin letters of the Windows-125x code pages, Greek and
// Cyrillic. Other characters and invalid bytes stay as they are.
std::string foldCase(std::string_view utf8);

}  // namespace kandrel
