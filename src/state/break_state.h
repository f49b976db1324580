#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace kandrel {

// The driver's break during a job: how many break seconds are left and whether the simulator is
// paused right now. Shared without a lock by the user-interface thread (countdown, display) and the
// reader (pause reports); every value is one atomic word and no rule changes two of them together.
// The break rules apply only to jobs of the ruled kind (6).
class BreakState {
 public:
  static constexpr std::int32_t kFullBreakSeconds = 600;

  // jobKind: line 3 of the job file as read at start (0 without a job), see jobKindOfJobFile.
  explicit BreakState(std::int32_t jobKind = 0) : breakJobKind_(jobKind) {}
  // The job kind in the job file of the program folder; 0 when the file or the line is missing
  // or the line is no whole number.
  static std::int32_t jobKindOfJobFile(const std::filesystem::path& programDir);
  BreakState(const BreakState&) = delete;
  BreakState& operator=(const BreakState&) = delete;

  // The reader's report of the simulator's pause flag, once per pass. Returns whether the pause
  // may go on: while break time is left, or always for a job whose kind has no break rules.
  bool reportSimulatorPause(bool paused);
  // Whether the simulator is paused as a break; always false for a job without break rules.
  bool isBreakActive();
  void setBreakAllowed(bool allowed) { breakAllowed_.store(allowed); }
  bool isBreakAllowed() const { return breakAllowed_.load(); }

  // One second of the running break has passed: counts down while the simulator is paused
  // during a ruled job and time is left. Called by the request watcher each second.
  void countDownOneSecond();
  // The career application granted a fresh break ("pause.anfrage").
  void grantFreshBreak() { breakSecondsLeft_.store(kFullBreakSeconds); }

  std::int32_t breakSecondsLeft() const { return breakSecondsLeft_.load(); }
  std::int32_t breakJobKind() const { return breakJobKind_; }

 private:
  bool hasBreakRules() const;

  std::atomic<std::int32_t> breakSecondsLeft_{kFullBreakSeconds};
  const std::int32_t breakJobKind_;
  std::atomic<bool> breakActive_{false};
  std::atomic<bool> breakAllowed_{true};
};

}  // namespace kandrel
