// overlay_window_check [--close-dialogs | --over OTHER.exe MS] PROGRAM.exe|PROCESS-ID
// Lists the visible top-level windows of a running program, one line each:
//   "<title>" <class> <left> <top> <right> <bottom> ok|lacks <style>...|dialog
// and checks that each frameless one is an overlay window: on top of the others, layered
// (semi-transparent) and without a taskbar button. Windows with a title bar (message boxes,
// dialogs) are listed as "dialog" and not judged. Exit code 0 when every frameless visible window
// is an overlay window, 1 when one is not, 2 when the program does not run or shows none.
// --close-dialogs closes the dialogs as a driver who read them would, and judges nothing.
// --over OTHER.exe MS judges the order on the screen instead: it waits up to 30 s for a visible
// always-on-top window of OTHER.exe, then up to MS milliseconds for every frameless visible window
// of the program to lie above every such window, and says after how long. Exit code 0 when they
// did in time, 1 when not, 2 when either program shows no such window; the window lines end in
// the window's place from the top.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "overlay_windows.h"
#include "platform/win32/wide_text.h"

namespace {

std::optional<std::uint32_t> processOf(const std::string& programOrId) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(programOrId.c_str(), &end, 10);
  if (!programOrId.empty() && *end == '\0') return static_cast<std::uint32_t>(id);
  return kandrel::testing::processRunning(kandrel::platform::wideFromUtf8(programOrId));
}

std::vector<kandrel::testing::TopLevelWindow> visibleWindows(std::uint32_t processId) {
  std::vector<kandrel::testing::TopLevelWindow> visible;
  for (auto& window : kandrel::testing::topLevelWindowsOf(processId)) {
    if (window.visible) visible.push_back(std::move(window));
  }
  return visible;
}

void list(const kandrel::testing::TopLevelWindow& window, const std::string& verdict) {
  std::printf("\"%s\" %s %ld %ld %ld %ld %s\n", window.title.c_str(), window.className.c_str(),
              window.frame.left, window.frame.top, window.frame.right, window.frame.bottom,
              verdict.c_str());
}

// The program's frameless windows all above the other's always-on-top ones: 0 when they are, 1
// when one is below, 2 when either has none.
int judgeOrder(std::uint32_t program, std::uint32_t other, bool listed) {
  int lowestOverlay = -1;
  for (const auto& window : visibleWindows(program)) {
    if (kandrel::testing::hasTitleBar(window.style)) continue;
    lowestOverlay = std::max(lowestOverlay, window.stackPlace);
    if (listed) list(window, std::to_string(window.stackPlace));
  }
  int highestOther = -1;
  for (const auto& window : visibleWindows(other)) {
    if ((window.extendedStyle & WS_EX_TOPMOST) == 0) continue;
    if (highestOther < 0 || window.stackPlace < highestOther) highestOther = window.stackPlace;
    if (listed) list(window, std::to_string(window.stackPlace));
  }
  if (lowestOverlay < 0 || highestOther < 0) return 2;
  return lowestOverlay < highestOther ? 0 : 1;
}

// How long after the other's always-on-top window appeared the program's windows lie above it.
int waitForOrder(std::uint32_t program, std::uint32_t other, DWORD limitMs) {
  constexpr DWORD kPollMs = 20;
  const DWORD looking = GetTickCount();
  while (judgeOrder(program, other, false) == 2) {
    if (GetTickCount() - looking > 30'000) return 2;
    Sleep(kPollMs);
  }
  const DWORD appeared = GetTickCount();
  int order = judgeOrder(program, other, false);
  while (order != 0 && GetTickCount() - appeared <= limitMs) {
    Sleep(kPollMs);
    order = judgeOrder(program, other, false);
  }
  const DWORD waited = GetTickCount() - appeared;
  judgeOrder(program, other, true);
  std::printf("%s after %lu ms\n", order == 0 ? "above" : "below", waited);
  return order;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--over") {
    const auto other = processOf(argv[2]);
    const auto program = processOf(argv[4]);
    if (!other || !program) {
      std::printf("%s or %s does not run\n", argv[2], argv[4]);
      return 2;
    }
    return waitForOrder(*program, *other, static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
  }
  const bool closeDialogs = argc == 3 && std::string_view(argv[1]) == "--close-dialogs";
  if (argc != 2 && !closeDialogs) {
    std::fputs("usage: overlay_window_check [--close-dialogs | --over OTHER.exe] PROGRAM.exe|ID\n",
               stderr);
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
    list(window, verdict);
  }
  if (closeDialogs) return 0;
  if (frameless == 0) {
    std::printf("%s shows no frameless window\n", program);
    return 2;
  }
  return allOverlays ? 0 : 1;
}
