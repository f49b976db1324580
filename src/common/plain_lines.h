#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kandrel {

// Splits bytes into lines as the exchange files are read: a line ends at CR LF, at LF or at CR;
// no decoding. A break at the very end adds no empty line, so "" gives no line and "a\r\n" one.
std::vector<std::string> splitPlainLines(std::string_view bytes);

// The plain lines of a file; nullopt when it is missing or cannot be read.
std::optional<std::vector<std::string>> readPlainLines(const std::filesystem::path& file);

}  // namespace kandrel
