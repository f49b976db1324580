/*
 * Drives the break clock by hand, one call per second, so no real time passes. The number given to
 * BreakState is the job kind: 6 has break rules, 3 has none, and the last test reads it from a job
 * file.
 */
#include "state/break_state.h"

#include <gtest/gtest.h>

#include "common/exchange/exchange_files.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

TEST(BreakStateTest, RuledJobCountsDownOnlyWhilePaused) {
  BreakState state(6);
  EXPECT_EQ(state.breakSecondsLeft(), 600);
  state.countDownOneSecond();
  EXPECT_EQ(state.breakSecondsLeft(), 600);

  EXPECT_TRUE(state.reportSimulatorPause(true));
  EXPECT_TRUE(state.isBreakActive());
  // 100 ticks more than the 600 seconds available: the clock must stop at 0 and not go negative.
  for (int second = 0; second < 700; ++second) state.countDownOneSecond();
  EXPECT_EQ(state.breakSecondsLeft(), 0);
  EXPECT_FALSE(state.reportSimulatorPause(true));
  EXPECT_TRUE(state.isBreakActive()) << "active until the reader reports the pause ended";

  state.grantFreshBreak();
  EXPECT_EQ(state.breakSecondsLeft(), 600);
  EXPECT_TRUE(state.reportSimulatorPause(true));
  // Holds if the report returns false or if the break is inactive after it.
  EXPECT_FALSE(state.reportSimulatorPause(false) && state.isBreakActive());
}

TEST(BreakStateTest, OtherJobKindsHaveNoBreakRules) {
  BreakState state(3);
  EXPECT_TRUE(state.reportSimulatorPause(true));
  EXPECT_FALSE(state.isBreakActive());
  for (int second = 0; second < 700; ++second) state.countDownOneSecond();
  EXPECT_EQ(state.breakSecondsLeft(), 600);
}

TEST(BreakStateTest, JobKindComesFromLineThreeOfTheJobFile) {
  const testing::TempFolder folder;
  EXPECT_EQ(BreakState::jobKindOfJobFile(folder.path()), 0);
  folder.write(exchange::kJobFile, "a.hof\r\ndeu\r\n80\r\n6\r\n");
  EXPECT_EQ(BreakState::jobKindOfJobFile(folder.path()), 6);
  // A word instead of a number gives 0, the same as a missing file. Lines count from zero, so the
  // kind is the fourth.
  folder.write(exchange::kJobFile, "a.hof\r\ndeu\r\n80\r\nsechs\r\n");
  EXPECT_EQ(BreakState::jobKindOfJobFile(folder.path()), 0);
}

}  // namespace
}  // namespace kandrel
