/*
 * Exercises the keeper that copies the driver record out of simulator memory, saves it to a file
 * and writes it back into a fresh simulator. Data runs from the fake's record object through
 * readRecord() into the shared values, from there through saveRecord() into the temporary folder,
 * and back through restoreRecord(). The fixture can restart the simulator while the values and the
 * folder live on, which is what lets the tests compare the state before and after.
 */
#include "bridge/driver_record_keeper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>

#include "bridge/fake_simulator_layout.h"
#include "bridge/reader_fakes.h"
#include "common/exchange/exchange_files.h"
#include "common/log/memory_log.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

using testing::FakeSimulatorLayout;
using testing::recordCounting;

namespace layout = simulator_layout;

// Values 0 to 9 count up and never fall back in Kandrel's copy; 10 to 14 follow the simulator.
constexpr bool raisesOnly(std::size_t index) { return index <= 9; }

class DriverRecordTest : public ::testing::Test {
 protected:
  // A record object of the test's own, reached through the pointer at the test's own offset.
  static constexpr platform::SimulatorAddress kOwnRecordObject = 0x20000000;

  DriverRecordTest() { startSimulator(4711); }

  // The order matters: start() lays out the default objects first, then the record pointer is
  // turned to the test's own zeroed object, and the link attaches once all of it is in place.
  void startSimulator(platform::SimulatorProcessId processId) {
    FakeSimulatorLayout::start(simulator, processId);
    simulator.mapZeros(kOwnRecordObject, layout::kRecordObjectSize);
    simulator.setValue(FakeSimulatorLayout::at(layout::kDriverRecordPointer),
                       static_cast<std::uint32_t>(kOwnRecordObject));
    link.attach();
  }

  // Drops the link before the new start so that attach() begins from a detached state. The new
  // process id, 4712 instead of 4711, makes the simulator a different process, and its record
  // object is zero again.
  void restartSimulator() {
    simulator.endSimulator();
    link.forget();
    startSimulator(4712);
  }

  void setRecord(const driver_record::RecordValues& record) {
    FakeSimulatorLayout::setRecord(simulator, record, kOwnRecordObject);
  }
  driver_record::RecordValues recordInSimulator() const {
    return FakeSimulatorLayout::recordIn(simulator, kOwnRecordObject);
  }

  testing::TempFolder folder;
  platform::FakeSimulatorProcesses simulator;
  testing::RecordingSleeper sleeper;
  SimulatorLink link{simulator, sleeper};
  LockedReaderValues values;
  // Built from the link, values, sleeper and folder, so it has to stay declared after them.
  DriverRecordKeeper keeper{link, values, sleeper, folder.path()};
};

TEST_F(DriverRecordTest, ReadsEachValueFromItsOwnField) {
  auto record = recordCounting(3);
  // Replaces the counted 17.25 by another number that float and double both hold exactly, so the
  // comparison below can be exact although this field is a double in the simulator.
  record[14] = 1234.5f;
  setRecord(record);

  keeper.readRecord();
  for (int index = 0; index < kRecordValueCount; ++index) {
    EXPECT_EQ(values.getRecordValue(index), record[static_cast<std::size_t>(index)])
        << "value " << index;
  }
}

TEST_F(DriverRecordTest, StoresNothingWithoutRecordObjectOrCompletedTour) {
  auto record = recordCounting(0);  // value 0 is 0, the others are not
  setRecord(record);
  keeper.readRecord();
  EXPECT_EQ(values.recordValues(), driver_record::zeroRecord());

  // The object now holds a completed tour, so the null pointer is the one reason left for storing
  // nothing.
  setRecord(recordCounting(5));
  simulator.setValue(FakeSimulatorLayout::at(layout::kDriverRecordPointer), std::uint32_t{0});
  keeper.readRecord();
  EXPECT_EQ(values.recordValues(), driver_record::zeroRecord());
}

TEST_F(DriverRecordTest, RaiseOnlyValuesKeepTheirMaximaAcrossASimulatorRestart) {
  const auto high = recordCounting(100);
  setRecord(high);
  keeper.readRecord();

  restartSimulator();
  setRecord(driver_record::zeroRecord());
  keeper.readRecord();
  EXPECT_EQ(values.recordValues(), high) << "a fresh record with no tour changes nothing";

  const auto fresh = recordCounting(1);
  setRecord(fresh);
  keeper.readRecord();
  // With these records value 3 stays at 103 although the simulator now says 4, while value 10
  // falls from 110 to 11.
  for (std::size_t index = 0; index < fresh.size(); ++index) {
    EXPECT_EQ(values.getRecordValue(static_cast<int>(index)),
              raisesOnly(index) ? high[index] : fresh[index])
        << "value " << index;
  }
}

TEST_F(DriverRecordTest, SaveAndRestoreCarryTheFullRecordIntoAFreshSimulator) {
  auto record = recordCounting(7);
  record[1] = std::int32_t{2147483647};        // the largest whole number: no float holds it
  record[3] = std::int32_t{16777217};          // the first whole number a float cannot hold
  record[11] = std::int32_t{-2147483647 - 1};  // a plain value with all 32 bits in use
  record[12] = std::int32_t{-16777217};
  record[9] = 12345.678f;
  record[14] = 0.1f;
  setRecord(record);
  keeper.readRecord();
  keeper.saveRecord();
  ASSERT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));

  restartSimulator();
  ASSERT_TRUE(keeper.restorePending());
  keeper.restoreRecord();

  EXPECT_TRUE(sleeper.sleeps().empty()) << "the restore itself does not wait";
  EXPECT_EQ(recordInSimulator(), record);
  // The field holds the float widened to a double, which is not the same number as the double 0.1.
  EXPECT_EQ(simulator.valueAt<double>(kOwnRecordObject + 64), static_cast<double>(0.1f));
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(DriverRecordTest, RestoreKeepsTheSaveUntilTheSimulatorHasARecordObject) {
  setRecord(recordCounting(9));
  keeper.readRecord();
  keeper.saveRecord();
  restartSimulator();
  const auto recordPointer = FakeSimulatorLayout::at(layout::kDriverRecordPointer);
  // A null pointer stands for a simulator that runs but has not created its record object yet.
  simulator.setValue(recordPointer, std::uint32_t{0});
  // Drops what was recorded so far, so that the check below sees the writes of the restore alone.
  simulator.clearWrites();

  keeper.restoreRecord();
  EXPECT_TRUE(simulator.writes().empty());
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));

  simulator.setValue(recordPointer, static_cast<std::uint32_t>(kOwnRecordObject));
  keeper.restoreRecord();
  EXPECT_EQ(recordInSimulator(), recordCounting(9));
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(DriverRecordTest, DamagedSaveIsDroppedWithoutWriting) {
  // The first two lines are good numbers, yet nothing may reach the simulator: the file has to be
  // read to its end before the first value is written.
  folder.write(exchange::kDriverRecordSaveFile, "5\r\n6\r\nseven\r\n");
  simulator.clearWrites();
  EXPECT_THROW(keeper.restoreRecord(), std::runtime_error);
  EXPECT_TRUE(simulator.writes().empty());
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

// The save holds fifteen values and an empty line: a file cut short after any of them is damaged,
// never a record to restore.
TEST_F(DriverRecordTest, EverySaveCutShortIsDroppedAsDamaged) {
  setRecord(recordCounting(5));
  keeper.readRecord();
  keeper.saveRecord();
  const std::string whole = folder.read(exchange::kDriverRecordSaveFile);
  MemoryLog log;
  DriverRecordKeeper restoring{link, values, sleeper, folder.path(), log};
  std::size_t lineEnd = 0;
  for (std::size_t kept = 0; kept < exchange::kDriverRecordValueCount; ++kept) {
    // The save has to be written anew each round, because the failed restore before it deleted the
    // file.
    folder.write(exchange::kDriverRecordSaveFile, whole.substr(0, lineEnd));
    simulator.clearWrites();
    EXPECT_THROW(restoring.restoreRecord(), std::runtime_error) << kept << " lines";
    EXPECT_TRUE(simulator.writes().empty()) << kept << " lines";
    EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile)) << kept << " lines";
    EXPECT_TRUE(log.has("savePlugin.cfg is damaged at line " + std::to_string(kept + 1)))
        << kept << " lines";
    lineEnd = whole.find("\r\n", lineEnd) + 2;
  }
}

TEST_F(DriverRecordTest, NoSaveBeforeTheFirstCompletedTour) {
  // Nothing was read yet, so the values still hold the zero record, which must not become a save.
  keeper.saveRecord();
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(DriverRecordTest, BaselineFileRaisesOnlyAndBadNumbersWaitForTheNextTry) {
  struct Case {
    const char* content;
    std::int32_t expectedBaseline;
    bool fileStays;
  };
  // All cases start from a baseline of 10. A higher number replaces it, a lower one or an empty
  // file changes nothing, and in these cases the file is used up. Text that is no number leaves
  // both the baseline and the file as they were.
  const Case cases[] = {
      {"12\r\n", 12, false},
      {"8\r\nignored\r\n", 10, false},  // lower than the baseline held
      {"", 10, false},
      {"zw\xC3\xB6lf\r\n", 10, true},
  };
  for (const Case& c : cases) {
    // New values for each case keep the 12 of the first case from becoming the baseline of the
    // next.
    LockedReaderValues fresh;
    fresh.raiseTourBaseline(10);
    DriverRecordKeeper freshKeeper{link, fresh, sleeper, folder.path()};
    folder.write(exchange::kNewBaselineFile, c.content);
    freshKeeper.applyBaselineFile();
    EXPECT_EQ(fresh.getTourBaseline(), c.expectedBaseline) << c.content;
    EXPECT_EQ(folder.exists(exchange::kNewBaselineFile), c.fileStays) << c.content;
  }
}

}  // namespace
}  // namespace kandrel
