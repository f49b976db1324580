#include "platform/thread_name.h"

#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace kandrel::platform {

void nameCurrentThread(const char* name) noexcept {
  // Windows 10 1607 and Wine 5 have it; the headers of older MinGW releases do not.
  using Describe = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (kernel32 == nullptr) return;
  // GetProcAddress hands out every export as one function type.
  const auto describe = reinterpret_cast<Describe>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "SetThreadDescription")));
  if (describe == nullptr) return;
  try {
    describe(GetCurrentThread(), wideFromUtf8(name).c_str());
  } catch (...) {
    // Out of memory for the wide copy: the thread stays unnamed.
  }
}

}  // namespace kandrel::platform
