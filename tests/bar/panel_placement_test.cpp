/*
 * Checks the arithmetic that places the bar, its menu, the settings panel, the job text and the
 * code list. The functions take sizes and positions and return plain numbers, so no window is
 * opened. Most cases use a 1920 x 1080 screen, a bar of 800 x 60 and a menu of 330 x 107, and the
 * expected values follow from these.
 */
#include "bar/panel_placement.h"

#include <gtest/gtest.h>

namespace kandrel {
namespace {

constexpr ScreenSize kScreen{1920, 1080};
constexpr int kBarWidth = 800;
constexpr int kBarHeight = 60;
constexpr int kMenuWidth = 330;
constexpr int kMenuHeight = 107;
constexpr int kJobTextWidth = 480;

TEST(MenuPlacement, BelowTheBarWhileItFitsElseAbove) {
  EXPECT_EQ(menuTopBesideBar({0, 0, kBarWidth, kBarHeight}, kMenuHeight, 1080), 60);
  // Reaching exactly to the screen bottom still fits.
  EXPECT_EQ(menuTopBesideBar({0, 913, kBarWidth, kBarHeight}, kMenuHeight, 1080), 973);
  // Below the bar the menu would end at 1020 + 60 + 107 = 1187, past 1080, so it goes above: 1020
  // - 107 = 913.
  EXPECT_EQ(menuTopBesideBar({0, 1020, kBarWidth, kBarHeight}, kMenuHeight, 1080), 913);
}

TEST(BarRanges, KeepTheBarOnTheScreen) {
  // The offset counts from the right edge, so 0 is the highest and 800 - 1920 = -1120 puts the bar
  // at the left edge. The top may go down to 1080 - 60 = 1020.
  const auto ranges = settingsRanges(kScreen, kBarWidth, kBarHeight);
  EXPECT_EQ(ranges.horizontalOffset.lowest, -1120);
  EXPECT_EQ(ranges.horizontalOffset.highest, 0);
  EXPECT_EQ(ranges.top.lowest, 0);
  EXPECT_EQ(ranges.top.highest, 1020);
  EXPECT_EQ(ranges.transparency.lowest, 50);
  EXPECT_EQ(ranges.updateRate.highest, 209);

  // Bar wider and higher than the screen: the plain sums would give 160 and -20 and turn the
  // ranges round, so both limits stop at 0.
  const auto tooWide = settingsRanges({640, 40}, kBarWidth, kBarHeight);
  EXPECT_EQ(tooWide.horizontalOffset.lowest, 0);
  EXPECT_EQ(tooWide.top.highest, 0);
}

TEST(SidewaysPlacement, MenuFollowsTheBarOnTheSideItIsOn) {
  struct Case {
    int offset;
    int barLeft;
    int menuLeft;
    int jobTextLeft;
  };
  // The bar's left is 1120 plus the offset, and the side changes at a quarter of the width, 480.
  // On the right the menu starts at 1120 + 800 - 330 = 1590 and the job text at 1590 - 480 = 1110.
  // On the left the job text follows the menu after a gap of 4: 330 + 4 = 334.
  const Case cases[] = {
      {0, 1120, 1590, 1110},        // against the right edge: right edges line up
      {-639, 481, 951, 471},        // 481 > 1920 div 4: still the right side
      {-640, 480, 480, 480 + 334},  // 480: left edges line up, job text right of the menu
      {-1120, 0, 0, 334},
  };
  for (const auto& expected : cases) {
    const auto placement =
        placeSideways(kScreen.width, expected.offset, kBarWidth, kMenuWidth, kJobTextWidth);
    EXPECT_EQ(placement.barLeft, expected.barLeft) << expected.offset;
    EXPECT_EQ(placement.menuLeft, expected.menuLeft) << expected.offset;
    EXPECT_EQ(placement.jobTextLeft, expected.jobTextLeft) << expected.offset;
  }
}

TEST(HeightPlacement, MenuGoesAboveTheBarAtTheBottom) {
  EXPECT_EQ(placeAtHeight(1080, 0, kBarHeight, kMenuHeight).menuTop, 60);
  const auto atBottom = placeAtHeight(1080, 1020, kBarHeight, kMenuHeight);
  EXPECT_EQ(atBottom.barTop, 1020);
  EXPECT_EQ(atBottom.menuTop, 913);
}

// On the right the right edges line up: 1120 + 800 - 322 = 1598, below bar and menu at 60 + 107 =
// 167. The last argument is the offset belonging to the bar's left: 1120 - 1020 = 100, which
// counts as the left side.
TEST(SettingsPanelPlacement, BelowTheMenuOnTheBarsSideOrAboveBoth) {
  constexpr int kPanelWidth = 322;
  constexpr int kPanelHeight = 402;
  const auto topRight = settingsPanelPlace(kScreen, {1120, 0, kBarWidth, kBarHeight}, kMenuHeight,
                                           kPanelWidth, kPanelHeight, 0);
  EXPECT_EQ(topRight.left, 1598);
  EXPECT_EQ(topRight.top, 167);

  const auto leftBottom = settingsPanelPlace(kScreen, {100, 1020, kBarWidth, kBarHeight},
                                             kMenuHeight, kPanelWidth, kPanelHeight, -1020);
  EXPECT_EQ(leftBottom.left, 100);
  EXPECT_EQ(leftBottom.top, 1020 - kMenuHeight - kPanelHeight);
}

TEST(WindowBoxes, JobTextAndCodeListTakeTheirShareOfTheScreen) {
  const Box jobText = jobTextBox(kScreen, 1590);
  EXPECT_EQ(jobText.width, 480);
  EXPECT_EQ(jobText.height, 360);
  // The job text ends 4 short of the menu's left edge, 1590.
  EXPECT_EQ(jobText.left, 1590 - 480 - 4);

  const Box codeList = codeListBox({1366, 768}, kBarHeight, 470);
  EXPECT_EQ(codeList.left, 0);
  EXPECT_EQ(codeList.top, kBarHeight);
  EXPECT_EQ(codeList.width, 546);  // 1366 div 5 = 273, times 2
  EXPECT_EQ(codeList.height, 470);
}

// Below the bar is tried first: 600 + 60 = 660, and 660 + 360 still fits in 1080. At the bottom it
// goes above, 1020 - 360 = 660. Sideways it is pulled in, at most to 1920 - 480 = 1440. A window
// that fits nowhere starts at 0, so its top left corner stays visible.
TEST(JobTextPlacement, BelowOrAboveTheBarAndAlwaysWhollyOnTheScreen) {
  struct Case {
    const char* what;
    Box bar;
    Box window;
    Point expected;
  };
  const Case cases[] = {
      {"bar at the top", {1120, 0, kBarWidth, kBarHeight}, {636, 0, 480, 360}, {636, 60}},
      {"bar at the bottom", {1120, 1020, kBarWidth, kBarHeight}, {636, 0, 480, 360}, {636, 660}},
      {"bar in the middle, room below",
       {1120, 600, kBarWidth, kBarHeight},
       {636, 0, 480, 360},
       {636, 660}},
      {"window left of the screen", {0, 0, kBarWidth, kBarHeight}, {-200, 0, 480, 360}, {0, 60}},
      {"window right of the screen",
       {0, 0, kBarWidth, kBarHeight},
       {1700, 0, 480, 360},
       {1440, 60}},
      {"window higher than the room above and below",
       {0, 100, kBarWidth, kBarHeight},
       {0, 0, 480, 1000},
       {0, 0}},
      {"window larger than the screen",
       {0, 1020, kBarWidth, kBarHeight},
       {0, 0, 2000, 1200},
       {0, 0}},
  };
  for (const Case& c : cases) {
    const Point place = jobTextPlace(kScreen, c.bar, c.window);
    EXPECT_EQ(place.left, c.expected.left) << c.what;
    EXPECT_EQ(place.top, c.expected.top) << c.what;
  }
}

}  // namespace
}  // namespace kandrel
