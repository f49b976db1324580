// A stand-in for the simulator OMSI 2 (build 2.3.004) on Windows: its two windows, its memory map
// inside its own image and its version record. Commands on standard input change the memory and
// read it back (see commands.h); "ready <image base>" on standard output says it is up.
// "--title TEXT" gives the main window another title, as another build of the simulator shows.
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "commands.h"
#include "platform/win32/windows_api.h"
#include "simulator_image.h"

namespace {

HWND createWindow(const wchar_t* className, const wchar_t* title, DWORD style) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, className, title, style, 0, 0, 320, 200, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

void reply(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// Commands until "quit" or the end of the input; either ends the simulator.
void serveCommands(mock_omsi::SimulatorImage& image) {
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    const mock_omsi::CommandResult result = mock_omsi::runCommand(image, line);
    reply(result.reply);
    if (result.after == mock_omsi::AfterCommand::quit) break;
  }
  ExitProcess(0);
}

// The main window's title: the build's own, or the one after "--title".
std::wstring mainTitle(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) != "--title") continue;
    const std::string_view title = argv[i + 1];
    return std::wstring(title.begin(), title.end());  // ASCII titles only
  }
  return L"OMSI 2.3.004";
}

}  // namespace

int main(int argc, char** argv) {
  static mock_omsi::SimulatorImage image;
  std::string problem;
  if (!image.layOut(problem)) {
    reply("error " + problem);
    return 1;
  }
  // The application window carries the title Kandrel searches for; the main form is what it
  // brings to the front.
  const HWND application = createWindow(L"TApplication", L"Omsi 2", WS_POPUP);
  const HWND mainForm =
      createWindow(L"TForm_main", mainTitle(argc, argv).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  if (application == nullptr || mainForm == nullptr) {
    reply("error windows not created");
    return 1;
  }

  char ready[32];
  std::snprintf(ready, sizeof ready, "ready %08X", static_cast<unsigned>(image.base()));
  reply(ready);
  std::thread(serveCommands, std::ref(image)).detach();

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
