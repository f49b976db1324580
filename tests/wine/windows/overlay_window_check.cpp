// overlay_window_check [--close-dialogs] PROGRAM.exe|PROCESS-ID
// Lists the visible top-level windows of a running program, one line each:
//   "<title>" <class> <left> <top> <right> <bottom> ok|lacks <style>...|dialog
// and checks that each frameless one is an overlay window: on top of the others, layered
// (semi-transparent) and without a taskbar button. Windows with a title bar (message boxes,
// dialogs) are listed as "dialog" and not judged. Exit code 0 when every frameless visible window
// is an overlay window, 1 when one is not, 2 when the program does not run or shows none.
// --close-dialogs closes the dialogs as a driver who read them would, and judges nothing.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "overlay_windows.h"
#include "platform/win32/wide_text.h"

namespace {

std::optional<std::uint32_t> processOf(const std::string& programOrId) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(programOrId.c_str(), &end, 10);
  if (!programOrId.empty() && *end == '\0') return static_cast<std::uint32_t>(id);
  return kandrel::testing::processRunning(kandrel::platform::wideFromUtf8(programOrId));
}

}  // namespace

int main(int argc, char** argv) {
  const bool closeDialogs = argc == 3 && std::string_view(argv[1]) == "--close-dialogs";
  if (argc != 2 && !closeDialogs) {
    std::fputs("usage: overlay_window_check [--close-dialogs] PROGRAM.exe|PROCESS-ID\n", stderr);
    return 2;
  }
  const char* program = argv[argc - 1];
  const auto processId = processOf(program);
  if (!processId) {
    std::printf("%s does not run\n", program);
    return 2;
  }
  int frameless = 0;
  bool allOverlays = true;
  for (const auto& window : kandrel::testing::topLevelWindowsOf(*processId)) {
    if (!window.visible) continue;
    if (closeDialogs) {
      if (kandrel::testing::hasTitleBar(window.style)) PostMessageW(window.handle, WM_CLOSE, 0, 0);
      continue;
    }
    std::string verdict = "dialog";
    if (!kandrel::testing::hasTitleBar(window.style)) {
      ++frameless;
      const auto missing = kandrel::testing::missingOverlayStyles(window.extendedStyle);
      verdict = missing.empty() ? "ok" : "lacks";
      for (const auto& style : missing) verdict += " " + style;
      allOverlays = allOverlays && missing.empty();
    }
    std::printf("\"%s\" %s %ld %ld %ld %ld %s\n", window.title.c_str(), window.className.c_str(),
                window.frame.left, window.frame.top, window.frame.right, window.frame.bottom,
                verdict.c_str());
  }
  if (closeDialogs) return 0;
  if (frameless == 0) {
    std::printf("%s shows no frameless window\n", program);
    return 2;
  }
  return allOverlays ? 0 : 1;
}
