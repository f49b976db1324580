#pragma once

#include <cstdint>
#include <system_error>

#include "platform/win32/windows_api.h"

namespace kandrel::platform {

// Load address of the first module a process lists, its main executable. `process` needs
// PROCESS_QUERY_INFORMATION and PROCESS_VM_READ. A 64-bit caller lists the 32-bit modules of a
// 32-bit (WoW64) process, since that is where a 32-bit program's executable lives.
// An empty or unreadable list gives the Win32 error of the listing.
std::error_code mainModuleBase(HANDLE process, std::uintptr_t& base);

}  // namespace kandrel::platform
