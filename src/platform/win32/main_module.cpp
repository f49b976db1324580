#include "platform/win32/main_module.h"

#include <array>

#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"
// Win32 headers that need <windows.h> first.
#include <psapi.h>

namespace kandrel::platform {
namespace {

// A 64-bit program sees only the 64-bit modules of a WoW64 process unless it asks for the others.
DWORD moduleFilterFor(HANDLE process) {
  if constexpr (sizeof(void*) == 4) return LIST_MODULES_DEFAULT;
  BOOL isWow64 = FALSE;
  if (IsWow64Process(process, &isWow64) && isWow64) return LIST_MODULES_32BIT;
  return LIST_MODULES_DEFAULT;
}

}  // namespace

std::error_code mainModuleBase(HANDLE process, std::uintptr_t& base) {
  std::array<HMODULE, 1024> modules{};
  DWORD bytesNeeded = 0;
  if (!EnumProcessModulesEx(process, modules.data(), static_cast<DWORD>(sizeof modules),
                            &bytesNeeded, moduleFilterFor(process))) {
    return lastError();
  }
  if (bytesNeeded < sizeof(HMODULE)) return {ERROR_PARTIAL_COPY, std::system_category()};

  MODULEINFO information{};
  if (!GetModuleInformation(process, modules[0], &information, sizeof information))
    return lastError();
  base = reinterpret_cast<std::uintptr_t>(information.lpBaseOfDll);
  return {};
}

}  // namespace kandrel::platform
