#pragma once

#include <filesystem>

namespace kandrel::tools {

// Draws the demo tour's timetable as a 24-bit BMP picture: a header band and one row per stop
// with its departure time. Throws std::runtime_error when the file cannot be written.
void writeTimetablePicture(const std::filesystem::path& file);

}  // namespace kandrel::tools
