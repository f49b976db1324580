#pragma once

#include <string>
#include <string_view>

namespace kandrel::tools {

// The simulator and its plugin speak Windows-1252. The stand-ins keep their names in UTF-8 and
// convert them; their names use only ASCII and the Latin-1 letters (U+00A0 to U+00FF), which
// Windows-1252 holds at the same byte values. Anything else throws std::invalid_argument.
std::string utf8ToWindows1252(std::string_view utf8);

// The other way, for printing what was sent; bytes 0x80 to 0x9F come out as U+0080 to U+009F.
std::string windows1252ToUtf8(std::string_view western);

}  // namespace kandrel::tools
