#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kandrel::tools {

// Writes the lines, each followed by CR LF, as a whole: a temporary file in the same folder is
// renamed over the target, so Kandrel never reads half a file. Throws std::runtime_error.
void writeLinesAtomically(const std::filesystem::path& file, const std::vector<std::string>& lines);

// The whole content of a file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Lines split at CR LF, LF or CR; no trailing empty line for a final line end.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace kandrel::tools
