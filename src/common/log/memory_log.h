#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "common/log/event_log.h"

namespace kandrel {

// Keeps the events in memory, in the order noted: for tests that check what was logged.
class MemoryLog final : public EventLog {
 public:
  void note(std::string_view event) override {
    const std::scoped_lock guard(lock_);
    events_.emplace_back(event);
  }

  std::vector<std::string> events() const {
    const std::scoped_lock guard(lock_);
    return events_;
  }

  // True when some event holds the text.
  bool has(std::string_view text) const {
    const std::scoped_lock guard(lock_);
    for (const std::string& event : events_) {
      if (event.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> events_;
};

}  // namespace kandrel
