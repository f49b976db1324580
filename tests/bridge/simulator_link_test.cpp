/*
 * Drives SimulatorLink against a fake simulator process and checks when it searches, opens, waits,
 * reads and gives up. The tests set a fault or end the process in the fake, call attach(), and
 * then judge the link by the fake's call counts, the recorded waits and the log. Time moves only
 * through the sleeper, so search intervals and the long wait after a refusal pass without real
 * delay. forget() stands between two attachments wherever a test needs the link to start again.
 */
#include "bridge/simulator_link.h"

#include <gtest/gtest.h>

#include "bridge/fake_simulator_layout.h"
#include "bridge/reader_fakes.h"
#include "common/log/memory_log.h"

namespace kandrel {
namespace {

using platform::SimulatorError;
using testing::FakeSimulatorLayout;

class SimulatorLinkTest : public ::testing::Test {
 protected:
  platform::FakeSimulatorProcesses simulator;
  testing::RecordingSleeper sleeper;
  MemoryLog log;
  // Declared last, so the three objects it is given are built before it and destroyed after it.
  SimulatorLink link{simulator, sleeper, log};
};

TEST_F(SimulatorLinkTest, WithoutSimulatorNothingIsOpenedOrRead) {
  link.attach();
  EXPECT_FALSE(link.attached());
  EXPECT_EQ(simulator.callCounts().openSimulator, 0);
  EXPECT_EQ(simulator.callCounts().memoryAccesses(), 0);
  EXPECT_FALSE(link.readValue<std::uint32_t>(0x1000));
  EXPECT_EQ(simulator.callCounts().read, 0);
}

TEST_F(SimulatorLinkTest, AnAbsentSimulatorIsLookedForEveryFewSecondsNotEveryPass) {
  const auto pass = std::chrono::milliseconds(200);
  // The passes cover two search intervals, the end excluded: one search falls at time zero and one
  // after the first interval, which makes the two counted below.
  for (auto passed = pass * 0; passed < SimulatorLink::kIdleSearchInterval * 2; passed += pass) {
    link.attach();
    sleeper.advance(pass);
  }
  EXPECT_EQ(simulator.callCounts().findSimulator, 2);

  FakeSimulatorLayout::start(simulator);
  // A whole interval is added because the last search in vain still holds back the next one.
  sleeper.advance(SimulatorLink::kIdleSearchInterval);
  EXPECT_TRUE(link.attach());
  simulator.endSimulator();
  link.forget();
  link.attach();
  // Two searches in vain, one that found the process, and one after forget(). No time passes
  // before that last one, so forget() must also drop the wait between searches.
  EXPECT_EQ(simulator.callCounts().findSimulator, 4) << "a lost simulator is looked for at once";
}

TEST_F(SimulatorLinkTest, RefusedAccessWaitsFifteenSecondsAndStaysDetached) {
  FakeSimulatorLayout::start(simulator);
  simulator.setOpenFault(SimulatorError::accessDenied);
  link.attach();
  EXPECT_FALSE(link.attached());
  EXPECT_EQ(sleeper.sleeps(),
            std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(15000)});
  // Refused again, which accounts for the second recorded wait; the attach() that succeeds adds
  // none.
  link.attach();

  simulator.setOpenFault(std::nullopt);
  link.attach();
  EXPECT_TRUE(link.attached());
  EXPECT_EQ(sleeper.sleeps().size(), 2u);
  // Two refusals, one line; then the attachment and the build it shows.
  const auto noted = log.events();
  ASSERT_EQ(noted.size(), 3u);
  // rfind with position 0 matches only at the start of the line, so the reason after the colon may
  // be any text.
  EXPECT_EQ(noted[0].rfind("simulator found (process 4711), but it cannot be opened: ", 0), 0u)
      << noted[0];
  EXPECT_EQ(noted[1], "simulator found (process 4711)");
  EXPECT_EQ(noted[2], "simulator build 2.3.004 confirmed");
}

TEST_F(SimulatorLinkTest, OtherOpenFailuresDoNotWait) {
  FakeSimulatorLayout::start(simulator);
  simulator.setOpenFault(SimulatorError::failed);
  link.attach();
  EXPECT_FALSE(link.attached());
  EXPECT_TRUE(sleeper.sleeps().empty());
}

TEST_F(SimulatorLinkTest, ModuleBaseIsLookedUpOncePerAttachment) {
  FakeSimulatorLayout::start(simulator);
  link.attach();
  link.attach();
  ASSERT_TRUE(link.attached());
  EXPECT_EQ(link.objectAt(memory_map::kRecordPointer), FakeSimulatorLayout::kObjects.record);
  EXPECT_EQ(link.objectAt(memory_map::kPositionPointer), FakeSimulatorLayout::kObjects.position);
  // Two attach() calls and two object lookups share one module base; only forget() makes the link
  // ask for it again.
  EXPECT_EQ(simulator.callCounts().moduleBase, 1);
  EXPECT_EQ(simulator.callCounts().openSimulator, 1);

  link.forget();
  link.attach();
  EXPECT_EQ(simulator.callCounts().moduleBase, 2);
}

TEST_F(SimulatorLinkTest, ProcessWithoutModulesIsNotAttached) {
  FakeSimulatorLayout::start(simulator);
  simulator.setModuleBaseFault(SimulatorError::processGone);
  link.attach();
  EXPECT_FALSE(link.attached());
}

TEST_F(SimulatorLinkTest, ChainWalksReadOnePointerPerFieldOffset) {
  FakeSimulatorLayout::start(simulator);
  link.attach();

  // Reset so that reads made while attaching do not count towards the chain.
  simulator.resetCallCounts();
  EXPECT_EQ(link.followChain(memory_map::kClearedByte),
            FakeSimulatorLayout::kObjects.clearedByte());
  // One read at the module base offset and one at + 0x3CC; the last offset, 0x1DC, is only added,
  // because the byte itself is the target and not another pointer.
  EXPECT_EQ(simulator.callCounts().read, 2);

  simulator.resetCallCounts();
  EXPECT_EQ(link.followChain(memory_map::kHoldByte), FakeSimulatorLayout::kObjects.hold);
  EXPECT_EQ(simulator.callCounts().read, 1);
}

TEST_F(SimulatorLinkTest, ChainWithAnUnreadablePointerLeadsNowhere) {
  FakeSimulatorLayout::start(simulator);
  link.attach();
  // Takes away the second pointer of the chain only, so the walk fails halfway, after a first read
  // that worked.
  simulator.unmap(FakeSimulatorLayout::kObjects.clearedOuter + 0x3CC, 4);
  EXPECT_EQ(link.followChain(memory_map::kClearedByte), std::nullopt);
}

TEST_F(SimulatorLinkTest, RecordPointerZeroMeansNoObject) {
  FakeSimulatorLayout::start(simulator);
  // The pointer can be read here, but its value is zero: the link must report that as no object
  // rather than as an address.
  simulator.setValue(FakeSimulatorLayout::at(simulator_layout::kDriverRecordPointer),
                     std::uint32_t{0});
  link.attach();
  EXPECT_EQ(link.objectAt(memory_map::kRecordPointer), std::nullopt);
}

TEST_F(SimulatorLinkTest, AccessToAnEndedProcessThrowsOtherFailuresReportFalse) {
  FakeSimulatorLayout::start(simulator);
  link.attach();
  std::array<std::byte, 4> bytes{};

  simulator.setReadFault(SimulatorError::failed);
  EXPECT_FALSE(link.read(FakeSimulatorLayout::kObjects.record, bytes));
  simulator.setWriteFault(SimulatorError::accessDenied);
  EXPECT_FALSE(link.writeValue(FakeSimulatorLayout::kObjects.hold, std::uint8_t{1}));

  // With the faults cleared, the exceptions below can come only from the ended process.
  simulator.setReadFault(std::nullopt);
  simulator.setWriteFault(std::nullopt);
  simulator.endSimulator();
  EXPECT_THROW(link.read(FakeSimulatorLayout::kObjects.record, bytes), SimulatorGone);
  EXPECT_THROW(link.writeValue(FakeSimulatorLayout::kObjects.hold, std::uint8_t{1}), SimulatorGone);
}

}  // namespace
}  // namespace kandrel
