#include "platform/file_replace.h"

#include <cerrno>
#include <cstdio>

namespace kandrel::platform {

std::error_code replaceFile(const std::filesystem::path& source,
                            const std::filesystem::path& target) noexcept {
  // rename(2) replaces the target atomically on POSIX file systems.
  if (std::rename(source.c_str(), target.c_str()) != 0) return {errno, std::generic_category()};
  return {};
}

}  // namespace kandrel::platform
