#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kandrel {

// Writes the file whole: every line followed by CR LF (no lines: 0 bytes) into a temporary file
// in the same folder, which then replaces the target in one step. Whoever polls the file sees the
// old content or the new one, never a part. Throws std::system_error when the file cannot be
// written; the target is then unchanged and no temporary file is left behind.
void writeLinesAtomically(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Creates or replaces the file with 0 bytes, in the same way.
void writeMarkerFile(const std::filesystem::path& file);

}  // namespace kandrel
