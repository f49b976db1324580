/*
 * Builds the line for a refusal, decides under the lock whether it is written or only counted, and
 * writes to the event log after the lock is released. noteFor() opens a new minute, and
 * takeUncounted() turns the old count into a line and zeroes it, so no number is told twice.
 */
#include "approval/refusal_log.h"

#include <vector>

namespace kandrel {

RefusalLog::RefusalLog(EventLog& log, std::string who, std::string uncounted)
    : log_(log), who_(std::move(who)), uncounted_(std::move(uncounted)) {}

RefusalLog::~RefusalLog() {
  // Reads the count without the lock, so no thread may still be noting when this log ends.
  if (const std::optional<std::string> line = takeUncounted()) log_.note(*line);
}

void RefusalLog::refused(std::string_view address, std::string_view why, Clock::time_point now) {
  noteFor(
      address,
      who_ + ": refused a connection from " + std::string(address) + " (" + std::string(why) + ")",
      now);
}

void RefusalLog::noteFor(std::string_view key, std::string event, Clock::time_point now) {
  std::vector<std::string> lines;
  {
    std::scoped_lock guard(lock_);
    if (now - minuteStart_ >= std::chrono::minutes(1)) {
      if (std::optional<std::string> line = takeUncounted()) lines.push_back(std::move(*line));
      minuteStart_ = now;
      notedThisMinute_.clear();
    }
    // Twelve different addresses in one minute give ten lines and a count of 2; a repeated address
    // is counted as well.
    if (notedThisMinute_.size() < kLinesPerMinute && !notedThisMinute_.contains(key)) {
      notedThisMinute_.emplace(key);
      lines.push_back(std::move(event));
    } else {
      ++unnoted_;
    }
  }
  // The log takes a lock of its own: never noted with this one held.
  for (const std::string& line : lines) log_.note(line);
}

std::optional<std::string> RefusalLog::takeUncounted() {
  if (unnoted_ == 0) return std::nullopt;
  std::string counted = uncounted_;
  if (const std::size_t mark = counted.find("%1"); mark != std::string::npos) {
    counted.replace(mark, 2, std::to_string(unnoted_));
  }
  unnoted_ = 0;
  return who_ + ": " + counted + " in the minute before";
}

}  // namespace kandrel
