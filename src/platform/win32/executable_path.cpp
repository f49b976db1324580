/*
 * Asks Windows for the running program's path, doubling the buffer until it fits.
 */
#include "platform/executable_path.h"

#include <string>

#include "platform/win32/windows_api.h"

namespace kandrel::platform {

std::filesystem::path executablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A truncated path returns the whole buffer size; failure returns 0, giving an empty path.
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace kandrel::platform
