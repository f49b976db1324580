#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/log/event_log.h"

namespace kandrel {

// Notes refused connections without letting a flood of them fill the log: in each minute an
// address gets one line of its own, up to kLinesPerMinute lines; the rest are counted and their
// number noted once the minute is over (at the next refusal, or when this log ends).
// Any thread may note a refusal.
class RefusalLog {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kLinesPerMinute = 10;

  // `who` begins every line ("remote display").
  RefusalLog(EventLog& log, std::string who);
  ~RefusalLog();
  RefusalLog(const RefusalLog&) = delete;
  RefusalLog& operator=(const RefusalLog&) = delete;

  void refused(std::string_view address, std::string_view why, Clock::time_point now);

 private:
  // The line that tells how many refusals went uncounted, if any; with the lock held.
  std::optional<std::string> takeUncounted();

  EventLog& log_;
  const std::string who_;
  std::mutex lock_;
  Clock::time_point minuteStart_{};
  std::set<std::string, std::less<>> notedThisMinute_;
  std::size_t unnoted_ = 0;
};

}  // namespace kandrel
