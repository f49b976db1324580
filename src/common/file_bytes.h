#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kandrel {

// The whole content of a file, bytes as they are; nullopt when it is missing or cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

}  // namespace kandrel
