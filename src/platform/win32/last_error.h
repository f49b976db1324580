#pragma once

#include <system_error>

#include "platform/win32/windows_api.h"

namespace kandrel::platform {

// The calling thread's last Win32 error as an error code of the system category.
inline std::error_code lastError() {
  return {static_cast<int>(GetLastError()), std::system_category()};
}

}  // namespace kandrel::platform
