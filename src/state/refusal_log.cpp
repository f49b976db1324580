/*
 * Limits the log lines that refusals cause by keeping a set of noted addresses and a counter for
 * the rest. A new minute starts with the first refusal at least 60 seconds after the last start,
 * not on the clock's minute.
 */
#include "state/refusal_log.h"

#include <vector>

namespace kandrel {

RefusalLog::RefusalLog(EventLog& log, std::string who) : log_(log), who_(std::move(who)) {}

RefusalLog::~RefusalLog() {
  if (const std::optional<std::string> line = takeUncounted()) log_.note(*line);
}

void RefusalLog::refused(std::string_view address, std::string_view why, Clock::time_point now) {
  std::vector<std::string> lines;
  {
    std::scoped_lock guard(lock_);
    if (now - minuteStart_ >= std::chrono::minutes(1)) {
      // Must come before the new refusal's own line, so that the log closes the old minute first.
      if (std::optional<std::string> line = takeUncounted()) lines.push_back(std::move(*line));
      minuteStart_ = now;
      notedThisMinute_.clear();
    }
    // Twelve addresses refused once each in a minute give ten lines and a count of 2; a repeated
    // address is counted too.
    if (notedThisMinute_.size() < kLinesPerMinute && !notedThisMinute_.contains(address)) {
      notedThisMinute_.emplace(address);
      lines.push_back(who_ + ": refused a connection from " + std::string(address) + " (" +
                      std::string(why) + ")");
    } else {
      ++unnoted_;
    }
  }
  // The log takes a lock of its own: never noted with this one held.
  for (const std::string& line : lines) log_.note(line);
}

std::optional<std::string> RefusalLog::takeUncounted() {
  if (unnoted_ == 0) return std::nullopt;
  std::string line =
      who_ + ": refused " + std::to_string(unnoted_) + " more connections in the minute before";
  unnoted_ = 0;
  return line;
}

}  // namespace kandrel
