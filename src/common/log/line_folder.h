#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace kandrel {

// Folds repeated log lines, so that a flood of the same few lines (a program connecting ten
// thousand times a minute, say) cannot push the start of the run out of the log: a line equal
// to one of the last kRecentLines distinct lines of this minute is written kWrittenTimes times
// in the minute, then counted; the count is written once the minute is over or the line leaves
// the recent ones. A few repeats of a real event (the simulator found twice) stay as they are. Not
// thread-safe: the log calls it under its own lock.
class LineFolder {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kRecentLines = 16;
  static constexpr std::size_t kWrittenTimes = 3;

  // What to write for `line` noted at `now`, in order: the counts that are due, then the line
  // itself unless it repeats a recent one.
  std::vector<std::string> fold(std::string line, Clock::time_point now);
  // The counts not written yet (when the log ends).
  std::vector<std::string> finish();

 private:
  struct Recent {
    std::string line;
    std::size_t written = 1;
    std::size_t repeats = 0;  // beyond those written
  };
  static void addCount(const Recent& recent, std::vector<std::string>& out);

  std::deque<Recent> recent_;  // oldest first
  Clock::time_point minuteStart_{};
};

}  // namespace kandrel
