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

// Notes refused connections (or other lines a device on the network causes) without letting a
// flood of them fill the log: in each minute an address gets one line of its own, up to
// kLinesPerMinute lines; the rest are counted and their number noted once the minute is over (at
// the next line, or when this log ends). Any thread may note.
class RefusalLog {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kLinesPerMinute = 10;

  // `who` begins every line ("remote display"); `uncounted` says what went unnoted, "%1" standing
  // for their number.
  RefusalLog(EventLog& log, std::string who, std::string uncounted = "refused %1 more connections");
  ~RefusalLog();
  RefusalLog(const RefusalLog&) = delete;
  RefusalLog& operator=(const RefusalLog&) = delete;

  void refused(std::string_view address, std::string_view why, Clock::time_point now);
  // `event` as it is, bounded like a refusal: once a minute for each `key` (an address, or an
  // address and what it did).
  void noteFor(std::string_view key, std::string event, Clock::time_point now = Clock::now());

 private:
  // The line that tells how many refusals went uncounted, if any; with the lock held.
  std::optional<std::string> takeUncounted();

  EventLog& log_;
  const std::string who_;
  const std::string uncounted_;
  std::mutex lock_;
  Clock::time_point minuteStart_{};
  std::set<std::string, std::less<>> notedThisMinute_;
  std::size_t unnoted_ = 0;
};

}  // namespace kandrel
