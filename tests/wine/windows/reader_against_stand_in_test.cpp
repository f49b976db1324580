// The reader thread's passes over the Windows backend and the stand-in OMSI.exe: what a driver on
// Windows gets, short of the 32-bit simulator itself.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "bridge/reader_rig.h"
#include "wine/windows/stand_in_process.h"

namespace kandrel {
namespace {

using std::chrono::milliseconds;
using testing::StandInProcess;

// Record value i is 3 + i; the two floating-point values (9 and 14) get a quarter on top.
bool isFloatingPoint(int index) { return index == 9 || index == 14; }
std::string recordValueText(int index) {
  return std::to_string(3 + index) + (isFloatingPoint(index) ? ".25" : "");
}

void setRecord(StandInProcess& standIn) {
  for (int index = 0; index < kRecordValueCount; ++index)
    ASSERT_EQ(standIn.ask("record " + std::to_string(index) + " " + recordValueText(index)), "ok");
}

void expectRecord(StandInProcess& standIn) {
  for (int index = 0; index < kRecordValueCount; ++index)
    EXPECT_EQ(standIn.ask("get record " + std::to_string(index)), recordValueText(index)) << index;
}

class ReaderAgainstStandInTest : public ::testing::Test, public testing::ReaderRig {
 protected:
  void SetUp() override {
    // A ruled job (kind 6): positions are read and the job rules enforced.
    writeJobFile("6");
    makeReader(*processes);
  }
  // The reader goes before the processes it reads.
  void TearDown() override { reader.reset(); }

  std::unique_ptr<platform::SimulatorProcesses> processes =
      platform::makeSystemSimulatorProcesses();
};

TEST_F(ReaderAgainstStandInTest, PassReadsRecordAndPositionAndWritesOptionAndHoldBytes) {
  StandInProcess standIn;
  setRecord(standIn);
  ASSERT_EQ(standIn.ask("position 12 1.5 -2.25"), "ok");
  // Collisions on, the pinned bytes the other way round than a ruled job wants them.
  for (const char* setting : {"462801 1", "462804 1", "462802 0", "462803 0", "462819 1"})
    ASSERT_EQ(standIn.ask(std::string("byte ") + setting), "ok");
  controls.aiCollisionsOff = true;
  controls.holdCommand = JobControls::kHoldSet;

  reader->runPass();

  ASSERT_TRUE(reader->attached());
  EXPECT_EQ(reader->getTile(), 12);
  EXPECT_EQ(reader->getPositionX(), 1.5);
  EXPECT_EQ(reader->getPositionY(), -2.25);
  for (int index = 0; index < kRecordValueCount; ++index) {
    const RecordValue value = reader->getRecordValue(index);
    if (isFloatingPoint(index))
      EXPECT_EQ(std::get<float>(value), static_cast<float>(3 + index) + 0.25f) << index;
    else
      EXPECT_EQ(std::get<std::int32_t>(value), 3 + index) << index;
  }
  for (const char* expected : {"462801 0", "462804 0", "462802 1", "462803 1", "462819 0"}) {
    const std::string offset = std::string(expected).substr(0, 6);
    EXPECT_EQ(offset + " " + standIn.ask("get byte " + offset), expected);
  }
  EXPECT_EQ(standIn.ask("get hold"), "1");
}

TEST_F(ReaderAgainstStandInTest, EndedSimulatorIsSavedAndTheReturningOneGetsItsRecordBack) {
  {
    StandInProcess standIn;
    setRecord(standIn);
    reader->runPass();
    ASSERT_TRUE(reader->attached());
    ASSERT_EQ(standIn.ask("quit"), "ok");
    ASSERT_TRUE(standIn.waitForExit(std::chrono::seconds(10)));
  }
  reader->runPass();
  EXPECT_FALSE(reader->attached());
  EXPECT_TRUE(folder.exists(exchange::kDriverRecordSaveFile));

  StandInProcess restarted;
  ASSERT_EQ(restarted.ask("get record 0"), "0");
  sleeper->clear();
  reader->runPass();
  EXPECT_EQ(restarted.ask("get record 0"), "0") << "not due yet";
  sleeper->advance(DriverRecordKeeper::kRestoreWait);
  reader->runPass();
  EXPECT_TRUE(sleeper->sleeps().empty()) << "the passes do not wait for the restore";
  expectRecord(restarted);
  EXPECT_FALSE(folder.exists(exchange::kDriverRecordSaveFile));
}

TEST_F(ReaderAgainstStandInTest, AnotherBuildIsOnlyWatched) {
  StandInProcess standIn(L"--title \"OMSI 2.2.032\"");
  ASSERT_EQ(standIn.ask("byte 462802 0"), "ok");
  controls.holdCommand = JobControls::kHoldSet;
  for (int pass = 0; pass < 3; ++pass) reader->runPass();

  ASSERT_TRUE(reader->attached());
  EXPECT_EQ(standIn.ask("get byte 462802"), "0");
  EXPECT_EQ(standIn.ask("get hold"), "0");
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"unsupported"});
}

}  // namespace
}  // namespace kandrel
