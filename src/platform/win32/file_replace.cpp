#include "platform/file_replace.h"

#include "platform/win32/windows_api.h"

namespace kandrel::platform {

std::error_code replaceFile(const std::filesystem::path& source,
                            const std::filesystem::path& target) noexcept {
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (MoveFileExW(source.c_str(), target.c_str(), flags) == 0) {
    return {static_cast<int>(GetLastError()), std::system_category()};
  }
  return {};
}

}  // namespace kandrel::platform
