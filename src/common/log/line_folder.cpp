#include "common/log/line_folder.h"

#include <algorithm>

namespace kandrel {

std::vector<std::string> LineFolder::fold(std::string line, Clock::time_point now) {
  std::vector<std::string> out;
  if (now - minuteStart_ >= std::chrono::minutes(1)) {
    out = finish();
    minuteStart_ = now;
  }
  const auto same = std::find_if(recent_.begin(), recent_.end(),
                                 [&](const Recent& recent) { return recent.line == line; });
  if (same != recent_.end() && same->written >= kWrittenTimes) {
    ++same->repeats;
    return out;
  }
  if (same != recent_.end()) {
    ++same->written;
    out.push_back(std::move(line));
    return out;
  }
  if (recent_.size() >= kRecentLines) {
    addCount(recent_.front(), out);
    recent_.pop_front();
  }
  recent_.push_back({line});
  out.push_back(std::move(line));
  return out;
}

std::vector<std::string> LineFolder::finish() {
  std::vector<std::string> out;
  for (const Recent& recent : recent_) addCount(recent, out);
  recent_.clear();
  return out;
}

void LineFolder::addCount(const Recent& recent, std::vector<std::string>& out) {
  if (recent.repeats == 0) return;
  out.push_back("repeated " + std::to_string(recent.repeats) + " more times: " + recent.line);
}

}  // namespace kandrel
