/*
 * Applies the break rules to the simulator's pause flag and the seconds left. Reports set the
 * flag, and the countdown runs only while it is set in a ruled job.
 */
#include "state/break_state.h"

#include "common/exchange/exchange_files.h"
#include "state/job_controls.h"

namespace kandrel {

std::int32_t BreakState::jobKindOfJobFile(const std::filesystem::path& programDir) {
  const auto jobFile = exchange::readJobFile(programDir);
  return jobFile && jobFile->jobKind.isValid() ? jobFile->jobKind.value : 0;
}

bool BreakState::hasBreakRules() const { return breakJobKind_ == JobControls::kRuledJobKind; }

// With no seconds left, kind 6 gives false and any other kind gives true.
bool BreakState::reportSimulatorPause(bool paused) {
  breakActive_.store(paused);
  return breakSecondsLeft_.load() > 0 || !hasBreakRules();
}

bool BreakState::isBreakActive() {
  if (!hasBreakRules()) breakActive_.store(false);
  return breakActive_.load();
}

void BreakState::countDownOneSecond() {
  if (!breakActive_.load() || !hasBreakRules()) return;
  // Only the watcher counts down, so reading and storing need not be one step.
  const std::int32_t left = breakSecondsLeft_.load();
  // Stops at 0, where reportSimulatorPause() begins to answer false for a ruled job.
  if (left > 0) breakSecondsLeft_.store(left - 1);
}

}  // namespace kandrel
