/*
 * Runs whole reader passes against a fake simulator and checks what the reader takes from its
 * memory, what it writes back, and which files, log lines and messages result. A test prepares the
 * job file and the fake's memory, builds the reader, and steps it with runPass() or
 * runPassesFor(), which moves the sleeper's clock by the pause after each pass. Many tests follow
 * one driver record through the loss of a simulator: it is saved to a file or kept in memory, then
 * restored into the next process once the restore wait is over. The last two tests use real
 * threads, for the reader's cycle and for the real sleeper.
 */
#include "bridge/simulator_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "bridge/fake_simulator_layout.h"
#include "bridge/reader_rig.h"
#include "common/exchange/exchange_files.h"
#include "common/log/memory_log.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

namespace map = simulator_layout;
using std::chrono::milliseconds;
using testing::FakeSimulatorLayout;
using testing::recordCounting;

// Joins the shared rig with a fake simulator. Files, settings and fake memory that the reader
// should see from the start must be in place before makeReader(), because the reader takes up the
// job file while it is built.
class SimulatorReaderTest : public ::testing::Test, public testing::ReaderRig {
 protected:
  // Hides the rig's function of the same name and supplies the fixture's own simulator.
  SimulatorReader& makeReader(std::vector<SpeedCamera> cameras = {}) {
    return ReaderRig::makeReader(simulator, std::move(cameras));
  }

  // Asks the reader for its kept copy, not the simulator's memory, so it still answers after the
  // simulator has ended. std::get throws if value 0 is held as another type than a 32-bit integer.
  std::int32_t completedTours() const { return std::get<std::int32_t>(reader->getRecordValue(0)); }

  // Runs the passes of this long, each followed by its pause, as the cycle does.
  void runPassesFor(milliseconds duration) {
    // The end is excluded: 1000 ms at a pause of 200 ms gives five passes, at 0, 200, 400, 600 and
    // 800 ms, and leaves the clock at 1000. Something due exactly at the end therefore needs one
    // more runPass().
    for (milliseconds passed{0}; passed < duration; passed += reader->pauseAfterPass()) {
      reader->runPass();
      sleeper->sleepFor(reader->pauseAfterPass());
    }
  }

  // The reader goes before the simulator it reads.
  void TearDown() override { reader.reset(); }

  // A member of the derived class, so it would be destroyed before the reader, which belongs to
  // the rig as a base class. That is why TearDown() has to reset the reader first.
  platform::FakeSimulatorProcesses simulator;
};

TEST_F(SimulatorReaderTest, JobFileSetsJobKindAndBaselineWhenLongEnough) {
  struct Case {
    std::string_view jobKind, baseline;
    std::int32_t expectedKind;
    std::optional<std::int32_t> expectedBaseline;
  };
  // A baseline of 0 and an unknown one differ: a job file too short to carry the line gives 0,
  // while a line that is there but cannot be read as a whole number gives no value.
  const Case cases[] = {
      {"6", "", 6, 0},                // four lines: no baseline yet
      {"6", "5", 6, 5},               // eleven lines
      {"six", "5", 0, 5},             // a job kind that is no whole number counts as absent
      {"3", "5.0", 3, std::nullopt},  // a baseline that is none is unknown
  };
  for (const Case& c : cases) {
    // The controls outlive the readers built in this loop, so the kind set by one case must not
    // carry over into the next.
    controls.jobKind = 0;
    writeJobFile(c.jobKind, c.baseline);
    // No pass is run: building the reader alone must set the job kind and the baseline.
    makeReader();
    EXPECT_EQ(controls.jobKind.load(), c.expectedKind) << c.jobKind;
    EXPECT_EQ(reader->getTourBaseline(), c.expectedBaseline) << c.baseline;
  }
}

TEST_F(SimulatorReaderTest, UnknownBaselineBecomesKnownWithTheNextBaselineFile) {
  writeJobFile("6", "many");
  makeReader().runPass();
  EXPECT_EQ(reader->getTourBaseline(), std::nullopt);
  // The baseline file holds a single line, unlike the job file, and is picked up by a pass of the
  // reader that already exists.
  folder.write(exchange::kNewBaselineFile, "4\r\n");
  reader->runPass();
  EXPECT_EQ(reader->getTourBaseline(), 4);
}

// No job file is written here, so the reader has no ruled job. Tile 9 lies ready in memory but
// getTile() stays 0, and the pause is 300 ms instead of the 200 ms of a ruled job.
TEST_F(SimulatorReaderTest, WithoutJobTheReaderKeepsTheRecordButLeavesPositionAndRulesAlone) {
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(4));
  FakeSimulatorLayout::setPosition(simulator, 9, 1.0f, 2.0f);
  simulator.setValue(FakeSimulatorLayout::at(map::kPinnedOnByte1),
                     std::uint8_t{0});  // would be pinned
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
  // Both numbers are exact in binary, so the floats in memory compare equal to the doubles below
  // without a tolerance.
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
  // This pass bears the cost of attaching; the counts are reset after it, so the limit below
  // applies to a pass that finds everything already known.
  makeReader().runPass();
  simulator.resetCallCounts();
  reader->runPass();
  EXPECT_LE(simulator.callCounts().memoryAccesses(), 10);
  EXPECT_EQ(simulator.callCounts().moduleBase, 0);
  EXPECT_EQ(simulator.callCounts().build, 0) << "the build is asked once per attachment";
}

TEST_F(SimulatorReaderTest, LostSimulatorIsSavedAndItsSuccessorRestored) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  auto record = recordCounting(3);
  // Too large for 16 bits, so a field cut short on the way to the file or back would fail the
  // comparison of the whole record.
  record[2] = std::int32_t{70000};
  FakeSimulatorLayout::setRecord(simulator, record);
  FakeSimulatorLayout::setPosition(simulator, 9, 1.0f, 2.0f);
  makeReader().runPass();

  simulator.endSimulator();
  // The pass that meets the ended process does both: it lets go of the simulator and saves the
  // record it last read.
  reader->runPass();
  EXPECT_FALSE(reader->attached());
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));
  EXPECT_EQ(reader->getTile(), 9) << "the last values stay while the simulator is away";
  EXPECT_EQ(completedTours(), 3);

  FakeSimulatorLayout::start(simulator, 4712);
  sleeper->clear();
  // With a pause of 200 ms and a wait of 30 s, the last of these passes runs at 29.8 s, just
  // before the restore is due. The new process still holds zeros, and the reader goes on showing
  // the old record.
  runPassesFor(DriverRecordKeeper::kRestoreWait);
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), driver_record::zeroRecord()) << "not due yet";
  EXPECT_EQ(completedTours(), 3);
  reader->runPass();  // 30 s after the attachment
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), record);
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
  for (const milliseconds pause : sleeper->sleeps()) EXPECT_EQ(pause, milliseconds(200));

  // Comparing the whole list also shows that none of these lines is repeated over the many passes
  // in between.
  EXPECT_EQ(log.events(), (std::vector<std::string>{
                              "simulator found (process 4711)",
                              "simulator build 2.3.004 confirmed",
                              "simulator lost: the simulator process has ended",
                              "driver record saved to savePlugin.cfg (3 completed tours)",
                              "simulator found (process 4712)",
                              "simulator build 2.3.004 confirmed",
                              "driver record restored from savePlugin.cfg",
                          }));
}

TEST_F(SimulatorReaderTest, BadPluginFieldsAreSkippedAndTheSimulatorKeepsItsRecord) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  FakeSimulatorLayout::setPosition(simulator, 1, 5.0f, 5.0f);
  // Position 5, 5 on tile 1 lies in this camera's area, the same arrangement that makes the camera
  // fire at speed 90 in the tests below, so the unreadable speed reaches a step that uses it.
  makeReader({SpeedCamera(1, 0.0, 0.0, 10.0, 10.0, 50, 3)});
  store.set(slot::simTimeSeconds, "3600");
  runPassesFor(milliseconds(1000));

  store.set(slot::simTimeSeconds, "noon");
  store.set(slot::speed, "88.5");  // no whole number
  runPassesFor(DriverRecordKeeper::kRestoreWait * 2);
  // Tells a harmless skip from a false loss: had the bad fields made the reader drop the
  // simulator, it would have saved 3 tours and later written them over this 4.
  FakeSimulatorLayout::setRecord(simulator, recordCounting(4));  // a tour completed meanwhile
  runPassesFor(DriverRecordKeeper::kRestoreWait * 2);

  EXPECT_TRUE(reader->attached());
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), recordCounting(4));
  EXPECT_EQ(completedTours(), 4);
}

TEST_F(SimulatorReaderTest, FailingSaveDropsTheSimulatorKeepsTheRecordAndSavesItLater) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  makeReader().runPass();

  std::filesystem::remove_all(folder.path());  // the save cannot be written
  simulator.endSimulator();
  // Five passes, each with the folder missing. The failed save must neither keep the reader
  // attached nor cost it the record.
  runPassesFor(milliseconds(1000));
  EXPECT_FALSE(reader->attached()) << "dropped before the save, which failed";
  EXPECT_EQ(completedTours(), 3);

  std::filesystem::create_directories(folder.path());
  reader->runPass();
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile))
      << "retried until it could be written";

  FakeSimulatorLayout::start(simulator, 4712);
  // The reader has been searching in vain, so the new process may be found up to one search
  // interval late, and the restore wait starts only with the attachment. Both times are added for
  // that reason.
  runPassesFor(DriverRecordKeeper::kRestoreWait + SimulatorLink::kIdleSearchInterval);
  EXPECT_TRUE(reader->attached());
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), recordCounting(3));
}

TEST_F(SimulatorReaderTest, RecordKeptInMemoryIsRestoredIntoTheNextSimulator) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  makeReader().runPass();
  std::filesystem::remove_all(folder.path());
  simulator.endSimulator();
  // The save fails because the folder is gone, which leaves the reader's memory as the only place
  // that holds the record.
  reader->runPass();

  FakeSimulatorLayout::start(simulator, 4712);
  runPassesFor(DriverRecordKeeper::kRestoreWait + SimulatorLink::kIdleSearchInterval);
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), recordCounting(3));
  std::filesystem::create_directories(folder.path());
  // The folder is writable again, so a record still marked as owed would be saved by this pass.
  reader->runPass();
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile)) << "nothing owed once restored";
}

// A folder under the save file's name is no record waiting for its restore: the lost simulator's
// record is owed (noted once), restored from memory, and the next simulator's records count.
TEST_F(SimulatorReaderTest, FolderUnderTheSaveFilesNameLeavesTheRecordOwed) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  makeReader().runPass();
  const std::filesystem::path holder = folder.file(exchange::kDriverRecordSaveFile);
  std::filesystem::create_directory(holder);
  // Keeps the folder from being empty: std::filesystem::remove deletes an empty folder, and the
  // name would then be free for the save.
  folder.write(std::string(exchange::kDriverRecordSaveFile) + "/kept.txt", "");

  simulator.endSimulator();
  runPassesFor(milliseconds(1000));
  EXPECT_EQ(completedTours(), 3);
  // Counts this one line in a fresh copy of the log at each call, so it can be asked again later
  // in the test.
  const auto failedSaves = [&] {
    const std::vector<std::string> events = log.events();
    return std::count(events.begin(), events.end(),
                      "driver record not saved to savePlugin.cfg: kept for the next simulator");
  };
  // Five passes tried to save, but only the first failure is noted.
  EXPECT_EQ(failedSaves(), 1);

  FakeSimulatorLayout::start(simulator, 4712);
  runPassesFor(DriverRecordKeeper::kRestoreWait + SimulatorLink::kIdleSearchInterval);
  ASSERT_TRUE(reader->attached());
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), recordCounting(3));
  FakeSimulatorLayout::setRecord(simulator, recordCounting(4));
  reader->runPass();
  EXPECT_EQ(completedTours(), 4) << "the new simulator's record is taken";

  // Frees the name, so the second loss can be saved to a real file. It must hold the 4 tours of
  // the second simulator, not the 3 that were restored into it.
  std::filesystem::remove_all(holder);
  simulator.endSimulator();
  reader->runPass();
  const auto saved = exchange::readDriverRecordSave(folder.path());
  ASSERT_TRUE(saved && saved->complete());
  EXPECT_EQ(saved->values[0], 4);
  EXPECT_EQ(failedSaves(), 1);
}

// Nor is an existing save file that cannot be opened: the simulator's record is taken at once and
// saved over the file when the simulator goes, and nothing is restored into the next one.
TEST_F(SimulatorReaderTest, SaveFileThatCannotBeOpenedIsNoRecordWaitingForItsRestore) {
  writeJobFile("6");
  // A complete record of fifteen values, one to a line, in the order of the record fields: 9.5
  // falls on value 9, the single, and 14.5 on value 14, the double. Its first value, 5, differs
  // from the simulator's 3, so the checks can tell which record was taken.
  folder.write(exchange::kDriverRecordSaveFile,
               "5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9.5\r\n"
               "10\r\n11\r\n12\r\n13\r\n14.5\r\n\r\n");
  // The file itself is sound; only the reader's check refuses it. Set before the reader is built,
  // since makeReader() hands the check over.
  saveFileOpens = [](const std::filesystem::path&) { return false; };
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  makeReader().runPass();
  EXPECT_EQ(completedTours(), 3);

  simulator.endSimulator();
  reader->runPass();
  const auto saved = exchange::readDriverRecordSave(folder.path());
  ASSERT_TRUE(saved && saved->complete());
  EXPECT_EQ(saved->values[0], 3);

  FakeSimulatorLayout::start(simulator, 4712);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(4));
  runPassesFor(DriverRecordKeeper::kRestoreWait + SimulatorLink::kIdleSearchInterval);
  ASSERT_TRUE(reader->attached());
  // The file saved above with 3 tours is still there, but the check goes on refusing it, so after
  // the full restore wait the new simulator keeps its own 4.
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), recordCounting(4));
  EXPECT_EQ(completedTours(), 4);
}

TEST_F(SimulatorReaderTest, PendingRestoreWithoutRecordObjectLetsThePassesGoOn) {
  writeJobFile("6");
  folder.write(exchange::kDriverRecordSaveFile,
               "5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9.5\r\n"
               "10\r\n11\r\n12\r\n13\r\n14.5\r\n\r\n");
  FakeSimulatorLayout::start(simulator);
  // Without a record object the restore has nowhere to write, although it falls due halfway
  // through the passes below.
  simulator.setValue(FakeSimulatorLayout::at(map::kDriverRecordPointer), std::uint32_t{0});
  FakeSimulatorLayout::setPosition(simulator, 1, 5.0f, 5.0f);
  store.set(slot::speed, "90");
  makeReader({SpeedCamera(1, 0.0, 0.0, 10.0, 10.0, 50, 3)});
  runPassesFor(DriverRecordKeeper::kRestoreWait * 2);
  EXPECT_TRUE(folder.exists(exchange::kFlashMarker)) << "the cameras fire while the restore waits";
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));
  for (const milliseconds pause : sleeper->sleeps()) EXPECT_EQ(pause, milliseconds(200));

  // The object is back with a count of 1. As the restore is long overdue, a single pass writes the
  // saved record and reads it again, giving 5.
  simulator.setValue(FakeSimulatorLayout::at(map::kDriverRecordPointer),
                     FakeSimulatorLayout::kObjects.record);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(1));
  reader->runPass();
  EXPECT_EQ(completedTours(), 5) << "restored, then read back";
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(SimulatorReaderTest, WhileARestoreWaitsTheNewRecordIsNeitherTakenNorSaved) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(7));
  makeReader().runPass();
  simulator.endSimulator();
  reader->runPass();
  // The file's full text is kept, so the comparison at the end would show any rewrite that changes
  // the content.
  const std::string saved = folder.read(exchange::kDriverRecordSaveFile);

  FakeSimulatorLayout::start(simulator, 4712);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(50));
  // One second is far below the restore wait. The 50 tours in the new process must not replace the
  // 7 the reader holds, or the coming restore would lose them.
  runPassesFor(milliseconds(1000));
  EXPECT_EQ(completedTours(), 7);
  simulator.endSimulator();  // lost again before the restore was due
  runPassesFor(milliseconds(1000));
  EXPECT_EQ(folder.read(exchange::kDriverRecordSaveFile), saved);
}

TEST_F(SimulatorReaderTest, NothingIsWrittenIntoABuildThatIsNotConfirmed) {
  writeJobFile("6");
  folder.write(exchange::kDriverRecordSaveFile,
               "5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9.5\r\n"
               "10\r\n11\r\n12\r\n13\r\n14.5\r\n\r\n");
  // Everything that could make the reader write is set up together: a saved record to restore, an
  // option byte to pin, a pause to end after a finished break, and a hold command. An empty list
  // of writes thus covers all of them.
  simulator.setBuild(platform::SimulatorBuild::notYetKnown);
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  simulator.setValue(FakeSimulatorLayout::at(map::kPinnedOnByte1), std::uint8_t{0});
  simulator.setValue(FakeSimulatorLayout::at(map::kPauseFlag), std::uint32_t{1});
  breakState.reportSimulatorPause(true);
  for (int second = 0; second < BreakState::kFullBreakSeconds; ++second)
    breakState.countDownOneSecond();
  controls.holdCommand = JobControls::kHoldSet;
  makeReader();
  runPassesFor(DriverRecordKeeper::kRestoreWait * 2);
  EXPECT_TRUE(reader->attached());
  EXPECT_TRUE(simulator.writes().empty()) << "a simulator still loading is only read";
  EXPECT_TRUE(ui.messages().empty());

  // The process stays the same, so this also shows that a build not yet known is asked for again
  // during one attachment.
  simulator.setBuild(platform::SimulatorBuild::other);
  runPassesFor(DriverRecordKeeper::kRestoreWait * 2);
  EXPECT_TRUE(simulator.writes().empty()) << "another build is never written";
  // The list holds a single entry, so the user is told once and not again at the later passes.
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"unsupported"});
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile)) << "kept for a simulator it fits";
  EXPECT_EQ(controls.holdCommand.load(), JobControls::kHoldSet) << "kept until written";
  EXPECT_TRUE(log.has("simulator build is not 2.3.004: its memory is read, never written"));
  EXPECT_FALSE(log.has("confirmed"));
}

TEST_F(SimulatorReaderTest, ABuildConfirmedLateIsWrittenFromThen) {
  writeJobFile("6");
  simulator.setBuild(platform::SimulatorBuild::notYetKnown);
  FakeSimulatorLayout::start(simulator);
  simulator.setValue(FakeSimulatorLayout::at(map::kPinnedOnByte1), std::uint8_t{0});
  makeReader();
  runPassesFor(milliseconds(1000));
  EXPECT_TRUE(simulator.writes().empty());

  simulator.setBuild(platform::SimulatorBuild::supported);
  // No new attachment is needed: the first pass after the build is confirmed sets the option byte,
  // which the five passes before had left alone.
  reader->runPass();
  EXPECT_EQ(simulator.valueAt<std::uint8_t>(FakeSimulatorLayout::at(map::kPinnedOnByte1)), 1);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SimulatorReaderTest, BadBaselineFileSkipsOnlyItsOwnStep) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  folder.write(exchange::kNewBaselineFile, "many\r\n");
  makeReader().runPass();
  // The bad file stays in place, so this second pass meets it again; the record is still read in
  // spite of it.
  reader->runPass();
  EXPECT_EQ(completedTours(), 3);
  EXPECT_TRUE(folder.exists(exchange::kNewBaselineFile));
  // Noted once, not at every pass that finds it again.
  const auto noted = log.events();
  EXPECT_EQ(std::count_if(noted.begin(), noted.end(),
                          [](const std::string& event) {
                            return event.starts_with("neueHaltestellen.cfg: line 1");
                          }),
            1);
}

TEST_F(SimulatorReaderTest, BreakWithoutTimeLeftEndsTheSimulatorsPause) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  simulator.setValue(FakeSimulatorLayout::at(map::kPauseFlag), std::uint32_t{1});
  makeReader().runPass();
  // The pause flag alone is no reason to write: no break has been counted down yet, so the
  // simulator stays paused.
  EXPECT_EQ(simulator.valueAt<std::uint8_t>(FakeSimulatorLayout::at(map::kPauseFlag)), 1);

  breakState.reportSimulatorPause(true);
  for (int second = 0; second < BreakState::kFullBreakSeconds; ++second)
    breakState.countDownOneSecond();
  // The whole break has been counted down, so nothing of it is left and this pass clears the flag.
  reader->runPass();
  EXPECT_EQ(simulator.valueAt<std::uint8_t>(FakeSimulatorLayout::at(map::kPauseFlag)), 0);
}

TEST_F(SimulatorReaderTest, CamerasAreSkippedDuringABreak) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setPosition(simulator, 1, 5.0f, 5.0f);
  store.set(slot::speed, "90");
  makeReader({SpeedCamera(1, 0.0, 0.0, 10.0, 10.0, 50, 3)});
  // Position and speed are the same in both halves of the test; only the reported pause changes,
  // so it alone decides whether the flash marker appears.
  breakState.reportSimulatorPause(true);
  reader->runPass();
  EXPECT_FALSE(folder.exists(exchange::kFlashMarker));

  breakState.reportSimulatorPause(false);
  reader->runPass();
  EXPECT_TRUE(folder.exists(exchange::kFlashMarker));
}

TEST_F(SimulatorReaderTest, CyclePausesAfterEveryPassAndStopsCleanly) {
  writeJobFile("6");
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, recordCounting(3));
  makeReader().runPass();
  // Every later pass finds no simulator and fails to save the record it owes.
  std::filesystem::remove_all(folder.path());
  simulator.endSimulator();

  std::promise<void> threePauses;
  int pauses = 0;
  // The hook runs on the thread of the cycle while the test waits below. The promise is set at
  // exactly the third pause, because a second set_value() would throw and more pauses can follow
  // before stop().
  sleeper->setOnSleep([&] {
    if (++pauses == 3) threePauses.set_value();
  });
  reader->start();
  const bool paused =
      threePauses.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // Stopped before the check, because a failed ASSERT leaves the function at once: a cycle still
  // running would then call a hook whose promise and counter no longer exist.
  reader->stop();
  ASSERT_TRUE(paused) << "the cycle stopped pausing";

  EXPECT_FALSE(reader->attached()) << "dropped although the save failed";
  for (const milliseconds pause : sleeper->sleeps()) EXPECT_EQ(pause, milliseconds(200));
}

TEST(SteadySleeperTest, StopEndsTheRunningAndEveryLaterWait) {
  SteadySleeper sleeper;
  // A stop that fails to end the wait lets it run out: the test then fails instead of hanging.
  auto waiting =
      std::async(std::launch::async, [&] { return sleeper.sleepFor(std::chrono::seconds(20)); });
  // This may come before or after the other thread has begun to wait. sleepFor() must return false
  // in both cases, so the test does not depend on which thread is first.
  sleeper.stop();
  EXPECT_FALSE(waiting.get());
  // The stop is lasting: a wait begun afterwards also ends at once and reports false.
  EXPECT_FALSE(sleeper.sleepFor(std::chrono::seconds(20)));
}

}  // namespace
}  // namespace kandrel
