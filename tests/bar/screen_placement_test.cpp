#include "bar/screen_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace kandrel {

void PrintTo(const Box& box, std::ostream* out) {
  *out << "{" << box.left << ", " << box.top << ", " << box.width << " x " << box.height << "}";
}

namespace {

// Two screens side by side, the second one smaller and lower, as a laptop beside a monitor.
const std::vector<Box> kTwoScreens{{0, 0, 1920, 1080}, {1920, 200, 1280, 720}};

TEST(KeptOnScreen, AWindowIsMovedTheLeastSoThatItLiesWhollyOnTheScreen) {
  const Box screen{0, 0, 1920, 1080};
  struct Case {
    const char* what;
    Box window;
    Box kept;
  };
  const Case cases[] = {
      {"already on it", {100, 50, 300, 200}, {100, 50, 300, 200}},
      {"touching the right edge", {1620, 0, 300, 200}, {1620, 0, 300, 200}},
      // The Cockpit window opened at the bar's left and grew past the right edge.
      {"grown past the right edge", {1705, 50, 286, 420}, {1634, 50, 286, 420}},
      {"past the bottom", {10, 1000, 300, 200}, {10, 880, 300, 200}},
      {"left of and above the screen", {-40, -15, 300, 200}, {0, 0, 300, 200}},
      {"larger than the screen keeps its corner on it", {500, 500, 2500, 1200}, {0, 0, 2500, 1200}},
  };
  for (const Case& c : cases) EXPECT_EQ(keptOnScreen(c.window, screen), c.kept) << c.what;

  // On the second screen its own edges count.
  EXPECT_EQ(keptOnScreen({3100, 100, 300, 200}, kTwoScreens[1]), (Box{2900, 200, 300, 200}));
}

TEST(SimulatorScreen, IsTheScreenThatShowsMostOfTheSimulatorsWindow) {
  struct Case {
    const char* what;
    std::optional<Box> simulator;
    std::size_t screen;
  };
  const Case cases[] = {
      {"full screen on the first", Box{0, 0, 1920, 1080}, 0},
      {"full screen on the second", Box{1920, 200, 1280, 720}, 1},
      {"a window mostly on the second", Box{1700, 300, 800, 600}, 1},
      {"a window mostly on the first", Box{1000, 300, 1000, 600}, 0},
      {"no simulator window: the primary", std::nullopt, 0},
      {"off every screen: the primary", Box{-5000, 0, 800, 600}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(simulatorScreen(kTwoScreens, c.simulator, 0), c.screen) << c.what;
  // A single screen is the screen, wherever the window is.
  EXPECT_EQ(simulatorScreen(std::vector<Box>{{0, 0, 1920, 1080}}, Box{-5000, 0, 800, 600}, 0), 0u);
}

TEST(PlacedOnScreen, WindowsFollowTheSimulatorsScreenAtTheSamePlaceFromTheTopRightCorner) {
  struct Case {
    const char* what;
    Box window;
    std::size_t target;
    Box placed;
  };
  const Case cases[] = {
      // The bar at the top right of the first screen goes to the top right of the second.
      {"bar to the second screen", {914, 0, 1006, 50}, 1, {2194, 200, 1006, 50}},
      {"menu below it", {1590, 50, 330, 107}, 1, {2870, 250, 330, 107}},
      {"and back", {2194, 200, 1006, 50}, 0, {914, 0, 1006, 50}},
      // Far down on the big screen: kept on the smaller one.
      {"carried and kept on the smaller screen", {100, 1000, 300, 80}, 1, {1920, 840, 300, 80}},
      {"already there, grown past its edge", {3000, 250, 286, 420}, 1, {2914, 250, 286, 420}},
      // Its monitor went away: on no screen, pulled onto the target.
      {"its monitor gone", {5000, 100, 286, 420}, 0, {1634, 100, 286, 420}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placedOnScreen(kTwoScreens, c.window, c.target), c.placed) << c.what;
  }
}

}  // namespace
}  // namespace kandrel
