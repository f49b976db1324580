#include "bridge/simulator_reader.h"

#include <gtest/gtest.h>

#include <future>

#include "bridge/fake_simulator_layout.h"
#include "bridge/reader_fakes.h"
#include "common/exchange/exchange_files.h"
#include "common/temp_folder.h"

namespace kandrel {
namespace {

namespace map = memory_map;
using std::chrono::milliseconds;
using testing::FakeSimulatorLayout;
using testing::recordCounting;

class SimulatorReaderTest : public ::testing::Test {
 protected:
  void writeJobFile(std::string_view jobKind, std::string_view baseline = {}) {
    std::string content = "route.hof\r\ndeu\r\n80\r\n" + std::string(jobKind) + "\r\n";
    if (!baseline.empty()) content += "12\r\n3\r\n06:30\r\n\r\n\r\n\r\n" + std::string(baseline) + "\r\n";
    folder.write(exchange::kJobFile, content);
  }

  SimulatorReader& makeReader(std::vector<SpeedCamera> cameras = {}) {
    auto recordingSleeper = std::make_unique<testing::RecordingSleeper>();
    sleeper = recordingSleeper.get();
    reader = std::make_unique<SimulatorReader>(ReaderSetup{
        .programDir = folder.path(),
        .simulator = simulator,
        .store = store,
        .controls = controls,
        .breakState = breakState,
        .ui = ui,
        .resetClockText = [](std::string_view time) { return std::string(time); },
        .cameras = std::move(cameras),
        .sleeper = std::move(recordingSleeper),
    });
    return *reader;
  }

  std::int32_t completedTours() const { return std::get<std::int32_t>(reader->getRecordValue(0)); }

  testing::TempFolder folder;
  platform::FakeSimulatorProcesses simulator;
  LiveValueStore store;
  JobControls controls;
  BreakState breakState{JobControls::kRuledJobKind};
  testing::RecordingUserInterface ui;
  testing::RecordingSleeper* sleeper = nullptr;
  std::unique_ptr<SimulatorReader> reader;
};

TEST_F(SimulatorReaderTest, JobFileSetsJobKindAndBaselineWhenLongEnough) {
  struct Case {
    std::string_view jobKind, baseline;
    std::int32_t expectedKind, expectedBaseline;
  };
  const Case cases[] = {
      {"6", "", 6, 0},       // four lines: no baseline yet
      {"6", "5", 6, 5},      // eleven lines
      {"six", "5", 0, 5},    // a line that is no whole number counts as absent
      {"3", "5.0", 3, 0},
  };
  for (const Case& c : cases) {
    controls.jobKind = 0;
    writeJobFile(c.jobKind, c.baseline);
    makeReader();
    EXPECT_EQ(controls.jobKind.load(), c.expectedKind) << c.jobKind;
    EXPECT_EQ(reader->getTourBaseline(), c.expectedBaseline) << c.baseline;
  }
}

TEST_F(SimulatorReaderTest, WithoutJobTheReaderKeepsTheRecordButLeavesPositionAndRulesAlone) {
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(4));
  FakeSimulatorLayout::setPosition(simulator, 9, 1.0f, 2.0f);
  simulator.setValue(FakeSimulatorLayout::at(map::kPinnedOnByte1), std::uint8_t{0});  // would be pinned
  makeReader().runPass();

  EXPECT_TRUE(reader->attached());
  EXPECT_EQ(completedTours(), 4);
  EXPECT_EQ(reader->getTile(), 0);
  EXPECT_TRUE(simulator.writes().empty());
  EXPECT_EQ(reader->pauseAfterPass(), milliseconds(300));
}

TEST_F(SimulatorReaderTest, RuledJobPassReadsPositionAndRecordAndPausesTwoHundredMilliseconds) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(2));
  FakeSimulatorLayout::setPosition(simulator, 9, 1.5f, -2.5f);
  makeReader().runPass();

  EXPECT_EQ(reader->getTile(), 9);
  EXPECT_EQ(reader->getPositionX(), 1.5);
  EXPECT_EQ(reader->getPositionY(), -2.5);
  EXPECT_EQ(completedTours(), 2);
  EXPECT_EQ(reader->pauseAfterPass(), milliseconds(200));
}

TEST_F(SimulatorReaderTest, SteadyRuledPassNeedsFewMemoryAccesses) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(2));
  store.set(slot::simTimeSeconds, "3600");
  makeReader().runPass();
  simulator.resetCallCounts();
  reader->runPass();
  EXPECT_LE(simulator.callCounts().memoryAccesses(), 10);
  EXPECT_EQ(simulator.callCounts().moduleBase, 0);
}

TEST_F(SimulatorReaderTest, LostSimulatorIsSavedAndItsSuccessorRestored) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  auto record = recordCounting(3);
  record[2] = std::int32_t{70000};
  FakeSimulatorLayout::setRecord(simulator, record);
  FakeSimulatorLayout::setPosition(simulator, 9, 1.0f, 2.0f);
  makeReader().runPass();

  simulator.endSimulator();
  reader->runPass();
  EXPECT_FALSE(reader->attached());
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));
  EXPECT_EQ(reader->getTile(), 9) << "the last values stay while the simulator is away";
  EXPECT_EQ(completedTours(), 3);

  FakeSimulatorLayout::start(simulator, 4712);
  sleeper->clear();
  reader->runPass();
  EXPECT_EQ(sleeper->sleeps(), std::vector<milliseconds>{DriverRecordKeeper::kRestoreWait});
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), record);
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(SimulatorReaderTest, FailedGuardedStepForgetsTheSimulatorForTheRestOfThePass) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  makeReader().runPass();

  store.set(slot::simTimeSeconds, "noon");  // fails the clock check, the last step
  reader->runPass();
  EXPECT_FALSE(reader->attached());
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(SimulatorReaderTest, BadBaselineFileSkipsOnlyItsOwnStep) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  folder.write(exchange::kNewBaselineFile, "many\r\n");
  makeReader().runPass();
  EXPECT_EQ(completedTours(), 3);
  EXPECT_TRUE(folder.exists(exchange::kNewBaselineFile));
}

TEST_F(SimulatorReaderTest, BreakWithoutTimeLeftEndsTheSimulatorsPause) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  simulator.setValue(FakeSimulatorLayout::at(map::kPauseByte), std::uint32_t{1});
  makeReader().runPass();
  EXPECT_EQ(simulator.valueAt<std::uint8_t>(FakeSimulatorLayout::at(map::kPauseByte)), 1);

  breakState.reportSimulatorPause(true);
  for (int second = 0; second < BreakState::kFullBreakSeconds; ++second) breakState.countDownOneSecond();
  reader->runPass();
  EXPECT_EQ(simulator.valueAt<std::uint8_t>(FakeSimulatorLayout::at(map::kPauseByte)), 0);
}

TEST_F(SimulatorReaderTest, CamerasAreSkippedDuringABreak) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setPosition(simulator, 1, 5.0f, 5.0f);
  store.set(slot::speed, "90");
  makeReader({SpeedCamera(1, 0.0, 0.0, 10.0, 10.0, 50, 3)});
  breakState.reportSimulatorPause(true);
  reader->runPass();
  EXPECT_FALSE(folder.exists(exchange::kFlashMarker));

  breakState.reportSimulatorPause(false);
  reader->runPass();
  EXPECT_TRUE(folder.exists(exchange::kFlashMarker));
}

TEST_F(SimulatorReaderTest, CycleStillPausesAfterAnAbandonedPassAndStopsCleanly) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  makeReader().runPass();
  // Every later pass loses the simulator and fails to save: the pass guard abandons it.
  std::filesystem::remove_all(folder.path());
  simulator.endSimulator();

  std::promise<void> threePauses;
  int pauses = 0;
  sleeper->setOnSleep([&] {
    if (++pauses == 3) threePauses.set_value();
  });
  reader->start();
  const bool paused =
      threePauses.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  reader->stop();
  ASSERT_TRUE(paused) << "the cycle stopped pausing";

  EXPECT_TRUE(reader->attached()) << "the save failed, so the simulator was not forgotten";
  for (const milliseconds pause : sleeper->sleeps()) EXPECT_EQ(pause, milliseconds(200));
}

TEST(SteadySleeperTest, StopEndsTheRunningAndEveryLaterWait) {
  SteadySleeper sleeper;
  // A stop that fails to end the wait lets it run out: the test then fails instead of hanging.
  auto waiting =
      std::async(std::launch::async, [&] { return sleeper.sleepFor(std::chrono::seconds(20)); });
  sleeper.stop();
  EXPECT_FALSE(waiting.get());
  EXPECT_FALSE(sleeper.sleepFor(std::chrono::seconds(20)));
}

}  // namespace
}  // namespace kandrel
