// The Windows backend of the screen watch under Wine, against the simulator stand-in: its main
// window found, its always-on-top window coming to the front seen, and a window of this test
// program put back above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/screen_watch.h"
#include "platform/win32/windows_api.h"
#include "wine/windows/overlay_windows.h"
#include "wine/windows/stand_in_process.h"

namespace kandrel {
namespace {

using namespace std::chrono_literals;
using testing::StandInProcess;

template <class Condition>
bool within(std::chrono::milliseconds limit, Condition condition) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// The stand-in's always-on-top window, once it shows.
std::optional<testing::TopLevelWindow> topmostWindowOf(const StandInProcess& standIn) {
  for (const auto& window : testing::topLevelWindowsOf(standIn.processId())) {
    if (window.visible && window.className == "TopmostStandIn") return window;
  }
  return std::nullopt;
}

int placeOf(HWND window) {
  for (const auto& listed : testing::topLevelWindowsOf(GetCurrentProcessId())) {
    if (listed.handle == window) return listed.stackPlace;
  }
  return -1;
}

class Win32ScreenWatchTest : public ::testing::Test {
 protected:
  // The stand-in shows its always-on-top window and brings it to the front.
  testing::TopLevelWindow raiseStandInsWindow() {
    EXPECT_EQ(standIn.ask("topmost-window"), "ok");
    EXPECT_TRUE(within(5s, [&] { return topmostWindowOf(standIn).has_value(); }));
    return topmostWindowOf(standIn).value_or(testing::TopLevelWindow{});
  }

  StandInProcess standIn;
  const std::unique_ptr<platform::ScreenWatch> screen = platform::makeSystemScreenWatch();
};

TEST_F(Win32ScreenWatchTest, FindsTheSimulatorsWindowAndPutsAWindowBackAboveAnotherOnTop) {
  const auto simulator = screen->simulatorWindow();
  ASSERT_TRUE(simulator.has_value());
  EXPECT_GT(simulator->width, 0);
  EXPECT_FALSE(screen->exclusiveFullScreen());

  // An always-on-top window of this program, as an overlay window is.
  const HWND overlay = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"overlay",
                                       WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(overlay, nullptr);
  const HWND front = GetForegroundWindow();
  const int standInsPlace = raiseStandInsWindow().stackPlace;
  ASSERT_LT(standInsPlace, placeOf(overlay));
  const HWND frontAfterRaise = GetForegroundWindow();

  screen->putOnTop(reinterpret_cast<platform::NativeWindow>(overlay));
  EXPECT_LT(placeOf(overlay), topmostWindowOf(standIn)->stackPlace);
  // Without changing which window is in front.
  EXPECT_EQ(GetForegroundWindow(), frontAfterRaise);
  EXPECT_TRUE(frontAfterRaise != overlay || front == overlay);
  DestroyWindow(overlay);
}

TEST_F(Win32ScreenWatchTest, SeesAnotherProgramsWindowComeToTheFront) {
  std::atomic<int> changes{0};
  screen->watchForeground([&] { ++changes; });
  const testing::TopLevelWindow raised = raiseStandInsWindow();
  if (GetForegroundWindow() != raised.handle) {
    GTEST_SKIP() << "Wine without a display brings no window to the front (SetForegroundWindow "
                    "fails); the Windows package test sees it on a virtual screen";
  }
  EXPECT_TRUE(within(5s, [&] { return changes.load() >= 1; })) << "no foreground event";
  screen->stopWatchingForeground();
  const int seen = changes.load();
  EXPECT_EQ(standIn.ask("topmost-window"), "ok");
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(changes.load(), seen) << "reported after the watch ended";
}

}  // namespace
}  // namespace kandrel
