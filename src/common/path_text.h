#pragma once

#include <filesystem>
#include <string>

namespace kandrel {

// A path as the driver is told it, in UTF-8 on every system.
std::string pathText(const std::filesystem::path& path);

}  // namespace kandrel
