#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows_api.h"

namespace kandrel::testing {

// A top-level window of a process as the window manager of Windows sees it.
struct TopLevelWindow {
  HWND handle = nullptr;
  std::string title;
  std::string className;
  bool visible = false;
  LONG_PTR style = 0;
  LONG_PTR extendedStyle = 0;
  RECT frame{};
  int stackPlace = 0;  // place among all top-level windows from the top, 0 for the topmost
};

// The process running the program of that file name (case ignored), if one does.
std::optional<std::uint32_t> processRunning(const std::wstring& programFileName);

// In the order of the windows on the screen, the topmost first.
std::vector<TopLevelWindow> topLevelWindowsOf(std::uint32_t processId);

// A window with a title bar, as a dialog or message box has; the overlay windows are frameless.
bool hasTitleBar(LONG_PTR style);

// What an overlay window lacks of staying on top, being layered (semi-transparent) and having no
// taskbar button, as the names of the missing extended styles; empty when it has them all.
std::vector<std::string> missingOverlayStyles(LONG_PTR extendedStyle);

}  // namespace kandrel::testing
