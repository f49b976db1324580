#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts from the simulator (stop names, zones) as a page may show them: whatever a plugin or a
// Hof file sent, a page gets printable text of a bounded look.
namespace kandrel {

// The text without control characters: tab, line feed and carriage return become spaces; every
// other C0 character, DEL and the C1 characters (U+0080 to U+009F) are left out. Expects UTF-8.
std::string withoutControls(std::string_view text);

// The text cut to at most `most` characters (code points), ending in "…" when it was cut.
std::string cutWithEllipsis(std::string_view text, std::size_t most);

}  // namespace kandrel
