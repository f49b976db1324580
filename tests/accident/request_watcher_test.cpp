/*
 * Drives RequestWatcher by calling tick by hand on a temporary folder, in which a request is a
 * file with a fixed name. The effects of a tick show in the window log, in the seconds left of the
 * break and in the recorded pauses. While the simulator is paused, each tick takes one second off
 * the break.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "accident/accident_fakes.h"
#include "accident/request_watcher.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

using testing::FakeUserInterface;
using testing::PlainNoticeFlag;
using testing::RecordingWindow;
using testing::ScriptedPercentDraw;
using testing::TempFolder;

// The order of the members matters: accident is built from those above it and watcher from
// accident and breakState, and destruction runs the other way round.
class RequestWatcherTest : public ::testing::Test {
 protected:
  TempFolder folder;
  LiveValueStore store;
  AccidentSignals signals;
  JobControls controls;
  PlainNoticeFlag notice;
  RecordingWindow window;
  FakeUserInterface ui;
  ScriptedPercentDraw percent;
  AccidentHandling accident{
      folder.path(),
      AccidentLinks{store, signals, controls, notice},
      window,
      ui,
      AccidentTexts{[] { return std::string(); }, [] { return std::string(); }},
      percent};
  BreakState breakState{JobControls::kRuledJobKind};
  std::vector<std::chrono::milliseconds> pauses;
  // The wait is recorded instead of slept, so the end request costs the test no real second.
  RequestWatcher watcher{folder.path(), accident, breakState, window,
                         [this](std::chrono::milliseconds pause) { pauses.push_back(pause); }};
};

TEST_F(RequestWatcherTest, QuietFolderDoesNothing) {
  watcher.tick();
  EXPECT_TRUE(window.log.empty());
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(breakState.breakSecondsLeft(), BreakState::kFullBreakSeconds);
}

TEST_F(RequestWatcherTest, ArmsTheEvaluationWhileAnAccidentIsHandled) {
  signals.accidentDetected.store(true);
  watcher.tick();
  EXPECT_EQ(window.log, std::vector<std::string>{"start evaluation"});
}

TEST_F(RequestWatcherTest, EndRequestWaitsASecondThenEndsTheProgram) {
  folder.write("beenden.anfrage", "");
  watcher.tick();
  EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds{1000}});
  EXPECT_FALSE(folder.exists("beenden.anfrage"));
  EXPECT_EQ(window.log, std::vector<std::string>{"end program"});
}

TEST_F(RequestWatcherTest, FlashMarkerShowsTheFlashOnce) {
  folder.write("blitz.blitz", "");
  watcher.tick();
  // The second tick finds no marker, so the log must still hold a single flash.
  watcher.tick();
  EXPECT_FALSE(folder.exists("blitz.blitz"));
  EXPECT_EQ(window.log, std::vector<std::string>{"flash"});
}

TEST_F(RequestWatcherTest, BreakCountsDownWhilePausedAndARequestGrantsAFreshOne) {
  breakState.reportSimulatorPause(true);
  watcher.tick();
  watcher.tick();
  // 600 seconds less two ticks.
  EXPECT_EQ(breakState.breakSecondsLeft(), 598);

  folder.write("pause.anfrage", "");
  // The grant comes before the count within a tick: back to 600, then 599. The other order would
  // leave 600.
  watcher.tick();  // granted, then this second counts
  EXPECT_FALSE(folder.exists("pause.anfrage"));
  EXPECT_EQ(breakState.breakSecondsLeft(), 599);

  breakState.reportSimulatorPause(false);
  watcher.tick();
  EXPECT_EQ(breakState.breakSecondsLeft(), 599);
}

TEST_F(RequestWatcherTest, ABreakRequestThatCannotBeDeletedGrantsOneBreak) {
  breakState.reportSimulatorPause(true);
  folder.writeUndeletableMarker("pause.anfrage");
  // One grant and five counted seconds leave 595. Granting again on each tick would leave 599, and
  // the stuck file is reported once, not five times.
  for (int second = 0; second < 5; ++second) watcher.tick();
  EXPECT_EQ(breakState.breakSecondsLeft(), BreakState::kFullBreakSeconds - 5);
  EXPECT_EQ(window.log, std::vector<std::string>{"stuck pause.anfrage"});
}

}  // namespace
}  // namespace kandrel
