// The overlay window check of the Windows package test, against windows whose styles are known:
// the simulator stand-in's plain windows and windows of this test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "wine/windows/overlay_windows.h"
#include "wine/windows/stand_in_process.h"

namespace kandrel {
namespace {

using testing::StandInProcess;
using testing::TopLevelWindow;
using Styles = std::vector<std::string>;

// The result points into the given vector, so it is valid only while that vector lives unchanged.
// With equal titles the first, thus the topmost, window is returned; without a match it is null.
const TopLevelWindow* windowTitled(const std::vector<TopLevelWindow>& windows,
                                   const std::string& title) {
  const auto found =
      std::find_if(windows.begin(), windows.end(),
                   [&](const TopLevelWindow& window) { return window.title == title; });
  return found == windows.end() ? nullptr : &*found;
}

TEST(OverlayWindowsTest, StandInIsFoundByProgramNameAndItsMainWindowIsNoOverlay) {
  StandInProcess standIn;
  // The program file is OMSI.exe; the different spelling here shows that case is ignored.
  EXPECT_EQ(testing::processRunning(L"omsi.EXE"), standIn.processId());
  EXPECT_EQ(testing::processRunning(L"nothing-of-that-name.exe"), std::nullopt);

  // The listing takes in hidden windows too, which is why the invisible application window can be
  // found below.
  const auto windows = testing::topLevelWindowsOf(standIn.processId());
  const TopLevelWindow* mainWindow = windowTitled(windows, "OMSI 2.3.004");
  const TopLevelWindow* application = windowTitled(windows, "Omsi 2");
  ASSERT_NE(mainWindow, nullptr);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(mainWindow->className, "TForm_main");
  EXPECT_TRUE(mainWindow->visible);
  EXPECT_TRUE(testing::hasTitleBar(mainWindow->style));
  EXPECT_FALSE(application->visible);
  // The comparison covers the order as well, so the names must stand as in the table of
  // missingOverlayStyles.
  EXPECT_EQ(testing::missingOverlayStyles(mainWindow->extendedStyle),
            (Styles{"WS_EX_TOPMOST", "WS_EX_LAYERED", "WS_EX_TOOLWINDOW"}));
}

TEST(OverlayWindowsTest, StylesAreReadFromTheWindowsOfAProcess) {
  // The first case has all three styles and expects an empty list. Each of the others leaves out
  // one, so exactly that name must be reported.
  const struct {
    const char* title;
    DWORD extendedStyle;
    Styles missing;
  } cases[] = {
      {"overlay", WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TOOLWINDOW, {}},
      {"with taskbar button", WS_EX_TOPMOST | WS_EX_LAYERED, {"WS_EX_TOOLWINDOW"}},
      {"opaque", WS_EX_TOPMOST | WS_EX_TOOLWINDOW, {"WS_EX_LAYERED"}},
      {"below others", WS_EX_LAYERED | WS_EX_TOOLWINDOW, {"WS_EX_TOPMOST"}},
  };
  for (const auto& testCase : cases) {
    // Widens the title character by character, which is enough because these titles are plain
    // ASCII.
    const std::wstring title(testCase.title, testCase.title + std::strlen(testCase.title));
    CreateWindowExW(testCase.extendedStyle, L"STATIC", title.c_str(), WS_POPUP | WS_VISIBLE, 0, 0,
                    100, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  // One listing after all windows exist serves every case, with the title as the key.
  const auto windows = testing::topLevelWindowsOf(GetCurrentProcessId());
  for (const auto& testCase : cases) {
    const TopLevelWindow* window = windowTitled(windows, testCase.title);
    // Stops the test here, since the checks below dereference the pointer.
    ASSERT_NE(window, nullptr) << testCase.title;
    EXPECT_TRUE(window->visible) << testCase.title;
    // WS_POPUP brings neither of the caption bits.
    EXPECT_FALSE(testing::hasTitleBar(window->style)) << testCase.title;
    // The frame is in screen coordinates, so the width is the difference of its edges: the 100
    // passed at creation.
    EXPECT_EQ(window->frame.right - window->frame.left, 100) << testCase.title;
    EXPECT_EQ(testing::missingOverlayStyles(window->extendedStyle), testCase.missing)
        << testCase.title;
  }
}

}  // namespace
}  // namespace kandrel
