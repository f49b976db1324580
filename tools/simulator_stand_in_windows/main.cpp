// A stand-in for the simulator OMSI 2 (build 2.3.004) on Windows: its two windows, its memory map
// inside its own image and its version record. Commands on standard input change the memory and
// read it back (see commands.h); "ready <image base>" on standard output says it is up.
// "--title TEXT" gives the main window another title, as another build of the simulator shows;
// "--full-screen" fills the screen with the main window, as a driver plays, for pictures of what
// lies over it. The command "topmost-window" makes the stand-in do what programs do to an overlay:
// it shows an always-on-top window of its own across the top of the screen and brings it to the
// front.
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "commands.h"
#include "platform/win32/windows_api.h"
#include "simulator_image.h"

namespace {

HWND createWindow(const wchar_t* className, const wchar_t* title, DWORD style,
                  HBRUSH background = nullptr) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  windowClass.hbrBackground = background;
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, className, title, style, 0, 0, 320, 200, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

void reply(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The windows' thread makes the top-most window when it gets this message.
constexpr UINT kMakeTopmostWindow = WM_APP + 1;

void makeTopmostWindow() {
  const HWND window = createWindow(L"TopmostStandIn", L"Always on top", WS_POPUP,
                                   CreateSolidBrush(RGB(200, 60, 60)));
  SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_TOPMOST);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), 120, SWP_SHOWWINDOW);
  SetForegroundWindow(window);
}

// Commands until "quit" or the end of the input; either ends the simulator.
void serveCommands(simulator_stand_in::SimulatorImage& image, DWORD windowsThread) {
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    if (std::string_view(line).starts_with("topmost-window")) {
      reply(PostThreadMessageW(windowsThread, kMakeTopmostWindow, 0, 0) ? "ok"
                                                                        : "error not posted");
      continue;
    }
    const simulator_stand_in::CommandResult result = simulator_stand_in::runCommand(image, line);
    reply(result.reply);
    if (result.after == simulator_stand_in::AfterCommand::quit) break;
  }
  ExitProcess(0);
}

bool hasOption(int argc, char** argv, std::string_view option) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == option) return true;
  }
  return false;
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
  static simulator_stand_in::SimulatorImage image;
  std::string problem;
  if (!image.layOut(problem)) {
    reply("error " + problem);
    return 1;
  }
  // The application window carries the title Kandrel searches for; the main form is what it
  // brings to the front.
  const HWND application = createWindow(L"TApplication", L"Omsi 2", WS_POPUP);
  // A sky blue scene, so that pictures tell the simulator from the empty screen.
  const HWND mainForm =
      createWindow(L"TForm_main", mainTitle(argc, argv).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                   CreateSolidBrush(RGB(96, 140, 190)));
  if (application == nullptr || mainForm == nullptr) {
    reply("error windows not created");
    return 1;
  }
  if (hasOption(argc, argv, "--full-screen")) {
    SetWindowPos(mainForm, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN), SWP_NOZORDER);
  }

  char ready[32];
  std::snprintf(ready, sizeof ready, "ready %08X", static_cast<unsigned>(image.base()));
  reply(ready);
  std::thread(serveCommands, std::ref(image), GetCurrentThreadId()).detach();

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == kMakeTopmostWindow) makeTopmostWindow();
    DispatchMessageW(&message);
  }
  return 0;
}
