#include "platform/file_replace.h"

#include "platform/win32/windows_api.h"

namespace kandrel::platform {
namespace {

// Someone reading the target (the career application polls these files) holds it open for a
// moment and blocks the replacement meanwhile; a few short retries outlast such a read.
constexpr int kAttempts = 50;
constexpr DWORD kPauseBetweenAttemptsMs = 2;

bool isTransient(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_LOCK_VIOLATION;
}

}  // namespace

std::error_code replaceFile(const std::filesystem::path& source,
                            const std::filesystem::path& target) noexcept {
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (MoveFileExW(source.c_str(), target.c_str(), flags) != 0) return {};
    error = GetLastError();
    if (!isTransient(error)) break;
    Sleep(kPauseBetweenAttemptsMs);
  }
  return {static_cast<int>(error), std::system_category()};
}

}  // namespace kandrel::platform
