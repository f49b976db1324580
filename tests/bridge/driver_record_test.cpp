#include "bridge/driver_record_keeper.h"

#include <gtest/gtest.h>

#include "bridge/fake_simulator_layout.h"
#include "bridge/reader_fakes.h"
#include "common/exchange/exchange_files.h"
#include "common/temp_folder.h"

namespace kandrel {
namespace {

using testing::FakeSimulatorLayout;
using testing::recordCounting;

class DriverRecordTest : public ::testing::Test {
 protected:
  DriverRecordTest() {
    FakeSimulatorLayout::start(simulator);
    link.attach();
  }

  void restartSimulator() {
    simulator.endSimulator();
    link.forget();
    FakeSimulatorLayout::start(simulator, 4712);
    link.attach();
  }

  testing::TempFolder folder;
  platform::FakeSimulatorProcesses simulator;
  testing::RecordingSleeper sleeper;
  SimulatorLink link{simulator, sleeper};
  LockedReaderValues values;
  DriverRecordKeeper keeper{link, values, sleeper, folder.path()};
};

TEST_F(DriverRecordTest, ReadsAllFifteenValuesAtTheirFields) {
  auto record = recordCounting(3);
  record[14] = 1234.5f;  // a 64-bit float in the simulator
  FakeSimulatorLayout::setRecord(simulator, record);
  simulator.setValue(FakeSimulatorLayout::kRecordObject + 0x40, 1234.5);

  keeper.readRecord();
  EXPECT_EQ(values.recordValues(), record);
  EXPECT_EQ(values.getRecordValue(8), RecordValue{std::int32_t{11}});  // +0x58
  EXPECT_EQ(values.getRecordValue(10), RecordValue{std::int32_t{13}});  // +0x48
}

TEST_F(DriverRecordTest, StoresNothingWithoutRecordObjectOrCompletedTour) {
  auto record = recordCounting(0);  // value 0 is 0, the others are not
  FakeSimulatorLayout::setRecord(simulator, record);
  keeper.readRecord();
  EXPECT_EQ(values.recordValues(), driver_record::zeroRecord());

  FakeSimulatorLayout::setRecord(simulator, recordCounting(5));
  simulator.setValue(FakeSimulatorLayout::at(memory_map::kRecordPointer), std::uint32_t{0});
  keeper.readRecord();
  EXPECT_EQ(values.recordValues(), driver_record::zeroRecord());
}

TEST_F(DriverRecordTest, RaiseOnlyValuesKeepTheirMaximaAcrossASimulatorRestart) {
  FakeSimulatorLayout::setRecord(simulator, recordCounting(100));
  keeper.readRecord();

  restartSimulator();
  FakeSimulatorLayout::setRecord(simulator, driver_record::zeroRecord());
  keeper.readRecord();
  EXPECT_EQ(values.recordValues(), recordCounting(100)) << "a fresh record with no tour changes nothing";

  const auto fresh = recordCounting(1);
  FakeSimulatorLayout::setRecord(simulator, fresh);
  keeper.readRecord();
  const auto held = values.recordValues();
  for (std::size_t index = 0; index < held.size(); ++index) {
    const bool raiseOnly = driver_record::isRaiseOnly(static_cast<int>(index));
    EXPECT_EQ(held[index], raiseOnly ? recordCounting(100)[index] : fresh[index]) << "value " << index;
  }
}

TEST_F(DriverRecordTest, SaveAndRestoreCarryTheFullRecordIntoAFreshSimulator) {
  auto record = recordCounting(7);
  record[1] = std::int32_t{70000};          // above 16 bits
  record[11] = std::int32_t{-2000000000};   // a plain value with all 32 bits in use
  record[9] = 12345.678f;
  record[14] = 0.1f;
  FakeSimulatorLayout::setRecord(simulator, record);
  keeper.readRecord();
  keeper.saveRecord();
  ASSERT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));

  restartSimulator();
  ASSERT_TRUE(keeper.restorePending());
  keeper.restoreRecord();

  EXPECT_TRUE(sleeper.sleeps().empty()) << "the restore itself does not wait";
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), record);
  EXPECT_EQ(simulator.valueAt<double>(FakeSimulatorLayout::kRecordObject + 0x40), static_cast<double>(0.1f));
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(DriverRecordTest, RestoreKeepsTheSaveUntilTheSimulatorHasARecordObject) {
  FakeSimulatorLayout::setRecord(simulator, recordCounting(9));
  keeper.readRecord();
  keeper.saveRecord();
  restartSimulator();
  simulator.setValue(FakeSimulatorLayout::at(memory_map::kRecordPointer), std::uint32_t{0});
  simulator.clearWrites();

  keeper.restoreRecord();
  EXPECT_TRUE(simulator.writes().empty());
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));

  simulator.setValue(FakeSimulatorLayout::at(memory_map::kRecordPointer), FakeSimulatorLayout::kRecordObject);
  keeper.restoreRecord();
  EXPECT_EQ(FakeSimulatorLayout::recordIn(simulator), recordCounting(9));
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(DriverRecordTest, DamagedSaveIsDroppedWithoutWriting) {
  folder.write(exchange::kDriverRecordSaveFile, "5\r\n6\r\nseven\r\n");
  simulator.clearWrites();
  EXPECT_THROW(keeper.restoreRecord(), std::runtime_error);
  EXPECT_TRUE(simulator.writes().empty());
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(DriverRecordTest, NoSaveBeforeTheFirstCompletedTour) {
  keeper.saveRecord();
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(DriverRecordTest, BaselineFileRaisesOnlyAndBadNumbersWaitForTheNextTry) {
  struct Case {
    const char* content;
    std::int32_t expectedBaseline;
    bool fileStays;
  };
  const Case cases[] = {
      {"12\r\n", 12, false},
      {"8\r\nignored\r\n", 10, false},  // lower than the baseline held
      {"", 10, false},
      {"zw\xC3\xB6lf\r\n", 10, true},
  };
  for (const Case& c : cases) {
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
