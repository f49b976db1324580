// A folder window on "OMSI 2", as File Explorer shows one: a top-level window titled like the
// simulator's, owned by a process that is not the simulator. Says "ready 0" once the window
// exists and ends at the end of its standard input.
#include <cstdio>
#include <thread>

#include "platform/win32/windows_api.h"

int main() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"CabinetWClass";
  RegisterClassW(&windowClass);
  if (CreateWindowExW(0, L"CabinetWClass", L"OMSI 2", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320,
                      200, nullptr, nullptr, windowClass.hInstance, nullptr) == nullptr) {
    std::puts("error window not created");
    return 1;
  }
  std::puts("ready 0");
  std::fflush(stdout);
  std::thread([] {
    while (std::getchar() != EOF) {
    }
    ExitProcess(0);
  }).detach();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
