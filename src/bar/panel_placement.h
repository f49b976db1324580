#pragma once

#include "common/exchange/exchange_files.h"

// Where the info bar and the windows around it go. The bar sits at the top right by design; the
// settings panel moves it, and the menu panel, the job text window and the settings panel follow
// it so that they stay next to it on the screen.
namespace kandrel {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Box&) const = default;
};

// A window against the right screen edge.
int rightEdgeLeft(int screenWidth, int windowWidth);

// Directly below the bar, or directly above it when the menu would reach past the screen bottom.
int menuTopBesideBar(const Box& bar, int menuHeight, int screenHeight);

// The ranges of the two bar position controls, so the bar cannot leave the screen. A bar larger
// than the screen gets a range of just 0.
exchange::SettingsRanges settingsRanges(ScreenSize screen, int barWidth, int barHeight);

// The bar moved sideways to `offset` (0 or less) from the right edge. On the right three quarters
// of the screen the menu lines up with the bar's right edge and the job text window sits left of
// the menu; further left the menu lines up with the bar's left edge and the job text sits right
// of it. `jobTextLeft` is for a hidden job text window only: an open one stays where it is.
struct SidewaysPlacement {
  int barLeft = 0;
  int menuLeft = 0;
  int jobTextLeft = 0;
};
SidewaysPlacement placeSideways(int screenWidth, int offset, int barWidth, int menuWidth,
                                int jobTextWidth);

// The bar moved to `top`; the menu follows below it, or above it near the screen bottom.
struct HeightPlacement {
  int barTop = 0;
  int menuTop = 0;
};
HeightPlacement placeAtHeight(int screenHeight, int top, int barHeight, int menuHeight);

// The settings panel below the menu panel, on the same side as the menu; above bar and menu when
// it would reach past the screen bottom. `offset` is the bar's horizontal offset.
struct Point {
  int left = 0;
  int top = 0;
};
Point settingsPanelPlace(ScreenSize screen, const Box& bar, int menuHeight, int panelWidth,
                         int panelHeight, int offset);

// The job text window: a quarter of the screen wide, a third high, just left of the menu panel.
// Its top is set each time it is shown (jobTextPlace).
Box jobTextBox(ScreenSize screen, int menuLeft);

// Where the job text window shows: below the bar when it fits, above it otherwise, and pulled
// wholly onto the screen whatever the bar's and the window's place.
Point jobTextPlace(ScreenSize screen, const Box& bar, const Box& window);

// The code list window: two fifths of the screen wide, at the left edge, just below a bar at the
// top.
Box codeListBox(ScreenSize screen, int barHeight, int height);

}  // namespace kandrel
