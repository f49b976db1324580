/*
 * Checks when the overlay windows may be raised and may take the focus, depending on whether a
 * fake screen watch reports exclusive full screen. A step sets the fake's flag, calls look as the
 * timer would, and then checks the raised windows, the focus answer and the log. The result of
 * look is the signal to tell the driver, given once when exclusive mode ends.
 */
#include "bar/overlay_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/log/memory_log.h"
#include "platform/fake/fake_screen_watch.h"

namespace kandrel {
namespace {

using platform::NativeWindow;

class OverlayScreenTest : public ::testing::Test {
 protected:
  // One look of the second's timer; true when the driver is to be told.
  bool lookWith(bool exclusive) {
    screen.exclusive = exclusive;
    return overlay.look();
  }

  platform::FakeScreenWatch screen;
  MemoryLog log;
  OverlayScreen overlay{&screen, log};
  const std::vector<NativeWindow> visible{11, 12};
};

TEST_F(OverlayScreenTest, AnotherWindowInFrontPutsTheVisibleOverlayWindowsBackOnTopInOrder) {
  EXPECT_FALSE(lookWith(false));
  overlay.anotherWindowInFront(visible);
  // A repeated call raises both windows again, in the order given; nothing is skipped because it
  // was raised before.
  overlay.anotherWindowInFront(visible);
  EXPECT_EQ(screen.putOnTopWindows, (std::vector<NativeWindow>{11, 12, 11, 12}));
  EXPECT_TRUE(overlay.mayTakeFocus());
  EXPECT_TRUE(log.events().empty());
}

TEST_F(OverlayScreenTest, WhileExclusiveNothingIsRaisedNoFocusTakenAndTheLogSaysItOnce) {
  for (int second = 0; second < 3; ++second) EXPECT_FALSE(lookWith(true));
  EXPECT_TRUE(overlay.exclusive());
  EXPECT_FALSE(overlay.mayTakeFocus());
  overlay.anotherWindowInFront(visible);
  EXPECT_TRUE(screen.putOnTopWindows.empty());
  // Three looks in the same state make one entry: the change is logged, not the state.
  ASSERT_EQ(log.events().size(), 1u);
  EXPECT_NE(log.events()[0].find("exclusive full screen"), std::string::npos);
}

TEST_F(OverlayScreenTest, TheDriverIsToldOnceARunWhenTheSimulatorLeavesExclusiveMode) {
  EXPECT_FALSE(lookWith(true));
  EXPECT_TRUE(lookWith(false));
  EXPECT_FALSE(lookWith(false));
  EXPECT_TRUE(overlay.mayTakeFocus());
  overlay.anotherWindowInFront(visible);
  EXPECT_EQ(screen.putOnTopWindows.size(), 2u);
  // A second time in exclusive mode is logged again, but the driver knows already.
  EXPECT_FALSE(lookWith(true));
  EXPECT_FALSE(lookWith(false));
  // Two entries into exclusive mode and two exits, each logged, though only the first exit
  // returned true.
  EXPECT_EQ(log.events().size(), 4u);
}

TEST(OverlayScreenWithoutScreen, IsNeverExclusiveAndRaisesNothing) {
  MemoryLog log;
  // Without a screen watch every question has a quiet answer: not exclusive, nothing to tell, no
  // simulator window.
  OverlayScreen overlay(nullptr, log);
  EXPECT_FALSE(overlay.look());
  EXPECT_FALSE(overlay.exclusive());
  const std::vector<NativeWindow> visible{1};
  overlay.anotherWindowInFront(visible);
  EXPECT_FALSE(overlay.simulatorWindow());
}

}  // namespace
}  // namespace kandrel
