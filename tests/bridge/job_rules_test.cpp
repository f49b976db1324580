/*
 * Runs the rules that are enforced on the simulator's memory during a job, one enforce() call per
 * pass, against a fake simulator that records each write. A test sets bytes in the fake or
 * commands in the shared controls, runs a pass, and then compares the bytes, the recorded writes
 * and what is left of the command. The break state is shared in the same way: the rules update it
 * from the pause flag, and the test counts its time down.
 */
#include "bridge/job_rules.h"

#include <gtest/gtest.h>

#include "bridge/fake_simulator_layout.h"
#include "bridge/reader_fakes.h"

namespace kandrel {
namespace {

namespace map = simulator_layout;
using testing::FakeSimulatorLayout;

class JobRulesTest : public ::testing::Test {
 protected:
  JobRulesTest() {
    FakeSimulatorLayout::start(simulator);
    link.attach();
  }

  std::uint8_t byteAt(platform::SimulatorAddress address) const {
    return *simulator.valueAt<std::uint8_t>(address);
  }
  std::uint8_t optionByte(platform::SimulatorAddress offset) const {
    return byteAt(FakeSimulatorLayout::at(offset));
  }
  void setOptionByte(platform::SimulatorAddress offset, std::uint8_t value) {
    simulator.setValue(FakeSimulatorLayout::at(offset), value);
  }
  // Compares the start address of each recorded write, so a wider write that begins below the
  // address is not found.
  bool wroteTo(platform::SimulatorAddress address) const {
    for (const auto& write : simulator.writes())
      if (write.address == address) return true;
    return false;
  }
  // Only the lowest byte differs, 01 or 00. The pattern in the upper bytes is there to show
  // whether a write touches more than the flag byte.
  void setPaused(bool paused) {
    simulator.setValue(FakeSimulatorLayout::at(map::kPauseFlag),
                       std::uint32_t{paused ? 0xABCD01u : 0xABCD00u});
  }

  platform::FakeSimulatorProcesses simulator;
  testing::RecordingSleeper sleeper;
  SimulatorLink link{simulator, sleeper};
  JobControls controls;
  BreakState breakState{JobControls::kRuledJobKind};
  JobRules rules{link, controls, breakState};
};

TEST_F(JobRulesTest, SteadyStateWritesOnlyTheClearedByte) {
  // The option bytes already hold their ruled values after start(), so a pass has no reason to
  // write them again.
  simulator.clearWrites();
  rules.enforce();
  ASSERT_EQ(simulator.writes().size(), 1u);
  EXPECT_EQ(simulator.writes()[0].address, FakeSimulatorLayout::kObjects.clearedByte());
  EXPECT_EQ(simulator.writes()[0].bytes, std::vector<std::byte>{std::byte{0}});
}

TEST_F(JobRulesTest, OptionBytesFollowTheirRulesAndOddValuesAreLeftAlone) {
  struct Case {
    bool aiCollisionsOff;
    std::uint8_t before;  // every option byte holds this before the pass
    std::uint8_t collisionAfter, pinnedOnAfter, pinnedOffAfter;
  };
  // The option turns nothing but the collision bytes: with it on, a collision byte goes from 1 to
  // 0, while the pinned bytes end at 1 and 0 as before. A 2 is neither on nor off and stays in
  // every byte.
  const Case cases[] = {
      {false, 0, 1, 1, 0}, {false, 1, 1, 1, 0}, {false, 2, 2, 2, 2},
      {true, 0, 0, 1, 0},  {true, 1, 0, 1, 0},  {true, 2, 2, 2, 2},
  };
  for (const Case& c : cases) {
    controls.aiCollisionsOff = c.aiCollisionsOff;
    for (auto offset : {map::kCollisionByte1, map::kCollisionByte2, map::kPinnedOnByte1,
                        map::kPinnedOnByte2, map::kPinnedOffByte})
      setOptionByte(offset, c.before);
    rules.enforce();
    const std::string label =
        "off=" + std::to_string(c.aiCollisionsOff) + " before=" + std::to_string(c.before);
    EXPECT_EQ(optionByte(map::kCollisionByte1), c.collisionAfter) << label;
    EXPECT_EQ(optionByte(map::kCollisionByte2), c.collisionAfter) << label;
    EXPECT_EQ(optionByte(map::kPinnedOnByte1), c.pinnedOnAfter) << label;
    EXPECT_EQ(optionByte(map::kPinnedOnByte2), c.pinnedOnAfter) << label;
    EXPECT_EQ(optionByte(map::kPinnedOffByte), c.pinnedOffAfter) << label;
  }
}

TEST_F(JobRulesTest, HoldCommandReachesTheSimulatorOnceAsItsLatestValue) {
  simulator.setValue(FakeSimulatorLayout::kObjects.hold, std::uint8_t{1});
  controls.holdCommand = JobControls::kHoldSet;
  // The control holds a single command, so the second assignment replaces the first and the reader
  // never sees the set.
  controls.holdCommand = JobControls::kHoldClear;  // before the reader's pass
  simulator.clearWrites();
  rules.enforce();
  EXPECT_EQ(byteAt(FakeSimulatorLayout::kObjects.hold), 0);
  EXPECT_EQ(controls.holdCommand.load(), JobControls::kHoldNone);

  // 7 is a value no command writes. With no command waiting, the pass must leave the byte to the
  // simulator.
  simulator.setValue(FakeSimulatorLayout::kObjects.hold, std::uint8_t{7});
  simulator.clearWrites();
  rules.enforce();
  EXPECT_FALSE(wroteTo(FakeSimulatorLayout::kObjects.hold));

  controls.holdCommand = JobControls::kHoldSet;
  rules.enforce();
  EXPECT_EQ(byteAt(FakeSimulatorLayout::kObjects.hold), 1);
}

// The accident notice closes while the reader writes its opening command: the clear given in
// between is not taken with the command written, it reaches the simulator in the next pass.
TEST_F(JobRulesTest, HoldCommandGivenWhileTheLastIsWrittenWaitsForTheNextPass) {
  bool driverActed = false;
  simulator.setAfterWrite([&](platform::SimulatorAddress address) {
    // Acts on the first write to the hold byte alone; otherwise the second pass would trigger a
    // new clear and the control would not end at kHoldNone.
    if (address != FakeSimulatorLayout::kObjects.hold || driverActed) return;
    driverActed = true;
    controls.holdCommand = JobControls::kHoldClear;
  });
  controls.holdCommand = JobControls::kHoldSet;
  rules.enforce();
  EXPECT_EQ(byteAt(FakeSimulatorLayout::kObjects.hold), 1);
  // Simply resetting the control to kHoldNone after the write would lose this clear and leave the
  // hold byte at 1.
  EXPECT_EQ(controls.holdCommand.load(), JobControls::kHoldClear);

  rules.enforce();
  EXPECT_EQ(byteAt(FakeSimulatorLayout::kObjects.hold), 0);
  EXPECT_EQ(controls.holdCommand.load(), JobControls::kHoldNone);
}

TEST_F(JobRulesTest, ClearedByteIsClearedEveryPassAndABrokenChainWritesNothing) {
  simulator.setValue(FakeSimulatorLayout::kObjects.clearedByte(), std::uint8_t{1});
  rules.enforce();
  EXPECT_EQ(byteAt(FakeSimulatorLayout::kObjects.clearedByte()), 0);

  // Takes away a pointer within the chain to the cleared byte; the hold pointer goes next. The
  // option bytes are already right, so any write recorded now would come from following a broken
  // chain.
  simulator.unmap(FakeSimulatorLayout::kObjects.clearedOuter + 0x3CC, 4);
  controls.holdCommand = JobControls::kHoldSet;
  simulator.unmap(FakeSimulatorLayout::at(map::kHoldPointer), 4);
  simulator.clearWrites();
  rules.enforce();
  EXPECT_TRUE(simulator.writes().empty());
}

TEST_F(JobRulesTest, PauseGoesOnWhileBreakTimeIsLeftAndEndsAtTheLimit) {
  setPaused(true);
  rules.enforce();
  EXPECT_TRUE(breakState.isBreakActive());
  EXPECT_TRUE(breakState.isBreakAllowed());
  EXPECT_EQ(optionByte(map::kPauseFlag), 1);

  // Uses the break up without waiting: each call takes one second off until none is left.
  for (int second = 0; second < BreakState::kFullBreakSeconds; ++second)
    breakState.countDownOneSecond();
  EXPECT_EQ(breakState.breakSecondsLeft(), 0);
  // The simulator is still paused when the time has run out, so this pass has to clear the flag
  // itself.
  rules.enforce();
  EXPECT_FALSE(breakState.isBreakAllowed());
  EXPECT_EQ(optionByte(map::kPauseFlag), 0);
  EXPECT_EQ(simulator.valueAt<std::uint32_t>(FakeSimulatorLayout::at(map::kPauseFlag)), 0xABCD00u)
      << "only the flag byte is written";

  // The flag byte is 0 by now, so with this pass the break is over as well.
  rules.enforce();
  EXPECT_FALSE(breakState.isBreakActive());
}

TEST_F(JobRulesTest, NothingHappensWhileDetached) {
  // The simulator keeps running with its memory mapped, so the missing accesses come from the link
  // alone.
  link.forget();
  controls.holdCommand = JobControls::kHoldSet;
  simulator.resetCallCounts();
  rules.enforce();
  EXPECT_EQ(simulator.callCounts().memoryAccesses(), 0);
  EXPECT_EQ(controls.holdCommand.load(), JobControls::kHoldSet) << "kept for the next attachment";
}

TEST_F(JobRulesTest, HoldCommandWaitsUntilItsChainCanBeFollowed) {
  const auto holdPointer = FakeSimulatorLayout::at(map::kHoldPointer);
  simulator.unmap(holdPointer, 4);
  controls.holdCommand = JobControls::kHoldSet;
  rules.enforce();
  EXPECT_EQ(controls.holdCommand.load(), JobControls::kHoldSet);

  // Mapping the pointer again completes the chain, and the waiting command goes through without
  // being given a second time.
  simulator.setValue(holdPointer, FakeSimulatorLayout::kObjects.hold);
  rules.enforce();
  EXPECT_EQ(byteAt(FakeSimulatorLayout::kObjects.hold), 1);
  EXPECT_EQ(controls.holdCommand.load(), JobControls::kHoldNone);
}

}  // namespace
}  // namespace kandrel
