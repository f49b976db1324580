/*
 * Works out window positions by plain arithmetic, keeping no state and moving no window itself.
 * Two choices shape the results: which side of the screen the bar is on, and whether a window
 * still fits below it. The bar's offset is zero or negative and counts from the right edge, so
 * right-aligned windows add it to the screen width less their own.
 */
#include "bar/panel_placement.h"

#include <algorithm>

namespace kandrel {
namespace {

// The bar counts as being on the left when its left edge is within the first quarter.
bool barOnRightSide(int screenWidth, int barLeft) { return screenWidth / 4 < barLeft; }

}  // namespace

int rightEdgeLeft(int screenWidth, int windowWidth) { return screenWidth - windowWidth; }

int menuTopBesideBar(const Box& bar, int menuHeight, int screenHeight) {
  const int below = bar.top + bar.height;
  // Ending exactly at the screen bottom still fits: on 1080 lines, a bar ending at 1030 keeps a
  // menu of 50 below it, while one of 51 goes above.
  if (below + menuHeight <= screenHeight) return below;
  return bar.top - menuHeight;
}

exchange::SettingsRanges settingsRanges(ScreenSize screen, int barWidth, int barHeight) {
  exchange::SettingsRanges ranges;
  // A 400 wide bar on a 1920 wide screen gets -1520 to 0.
  ranges.horizontalOffset = {std::min(barWidth - screen.width, 0), 0};
  ranges.top = {0, std::max(screen.height - barHeight, 0)};
  return ranges;
}

SidewaysPlacement placeSideways(int screenWidth, int offset, int barWidth, int menuWidth,
                                int jobTextWidth) {
  SidewaysPlacement placement;
  placement.barLeft = screenWidth - barWidth + offset;
  // On a 1920 wide screen a bar left of 480 still counts as left, 481 as right.
  if (barOnRightSide(screenWidth, placement.barLeft)) {
    placement.menuLeft = screenWidth - menuWidth + offset;
    placement.jobTextLeft = placement.menuLeft - jobTextWidth;
  } else {
    placement.menuLeft = placement.barLeft;
    placement.jobTextLeft = placement.barLeft + menuWidth + 4;
  }
  return placement;
}

HeightPlacement placeAtHeight(int screenHeight, int top, int barHeight, int menuHeight) {
  return {top, menuTopBesideBar({0, top, 0, barHeight}, menuHeight, screenHeight)};
}

Point settingsPanelPlace(ScreenSize screen, const Box& bar, int menuHeight, int panelWidth,
                         int panelHeight, int offset) {
  Point place;
  place.left =
      barOnRightSide(screen.width, bar.left) ? screen.width - panelWidth + offset : bar.left;
  place.top = bar.top + bar.height + menuHeight;
  // Above the bar the order is mirrored: the menu touches the bar and the panel sits on top of the
  // menu.
  if (place.top + panelHeight > screen.height) place.top = bar.top - menuHeight - panelHeight;
  return place;
}

Box jobTextBox(ScreenSize screen, int menuLeft) {
  Box box;
  box.width = screen.width / 4;
  box.height = screen.height / 3;
  // Negative when the menu is near the left edge; jobTextPlace() pulls the window back when it is
  // shown.
  box.left = menuLeft - box.width - 4;
  return box;
}

Point jobTextPlace(ScreenSize screen, const Box& bar, const Box& window) {
  const int top = menuTopBesideBar(bar, window.height, screen.height);
  // A window larger than the screen keeps its top left corner on it.
  return {std::max(0, std::min(window.left, screen.width - window.width)),
          std::max(0, std::min(top, screen.height - window.height))};
}

Box codeListBox(ScreenSize screen, int barHeight, int height) {
  return {0, barHeight, screen.width / 5 * 2, height};
}

}  // namespace kandrel
