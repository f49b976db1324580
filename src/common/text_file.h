#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kandrel {

// Reads a text file in any of the encodings we meet (UTF-8/16/32 with or without byte order mark,
// or the ANSI code page) and returns its lines as UTF-8. Lines end only at CR LF; a lone CR or LF
// stays in the line. A missing or unreadable file gives an empty list; an empty file one empty
// line.
std::vector<std::string> loadTextLines(const std::filesystem::path& file);

// What loadTextLines does with a file's bytes: decode them (see decodeText) and split at CR LF.
std::vector<std::string> decodeTextLines(std::string_view bytes);

// Splits at each CR LF; what follows the last one is the last line, so "a\r\n" gives "a" and "".
std::vector<std::string> splitAtCrLf(std::string_view text);

}  // namespace kandrel
