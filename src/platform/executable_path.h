#pragma once

#include <filesystem>

namespace kandrel::platform {

// Full path of the running program file.
std::filesystem::path executablePath();

}  // namespace kandrel::platform
