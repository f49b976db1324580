#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/sleeper.h"
#include "support/fake_user_interface.h"

namespace kandrel::testing {

// Returns at once and remembers every wait; a hook lets a test act while the reader "waits". Its
// clock moves only by the waits (and by advance()), so a test sees the reader's time as passes.
class RecordingSleeper final : public Sleeper {
 public:
  Clock::time_point now() const override {
    const std::scoped_lock guard(lock_);
    return now_;
  }
  void advance(std::chrono::milliseconds duration) {
    const std::scoped_lock guard(lock_);
    now_ += duration;
  }

  bool sleepFor(std::chrono::milliseconds duration) override {
    std::function<void()> hook;
    {
      const std::scoped_lock guard(lock_);
      if (stopped_) return false;
      sleeps_.push_back(duration);
      now_ += duration;
      hook = onSleep_;
    }
    if (hook) hook();
    const std::scoped_lock guard(lock_);
    return !stopped_;
  }
  void stop() override {
    const std::scoped_lock guard(lock_);
    stopped_ = true;
  }

  void setOnSleep(std::function<void()> hook) {
    const std::scoped_lock guard(lock_);
    onSleep_ = std::move(hook);
  }
  std::vector<std::chrono::milliseconds> sleeps() const {
    const std::scoped_lock guard(lock_);
    return sleeps_;
  }
  void clear() {
    const std::scoped_lock guard(lock_);
    sleeps_.clear();
  }

 private:
  mutable std::mutex lock_;
  bool stopped_ = false;
  Clock::time_point now_{};
  std::vector<std::chrono::milliseconds> sleeps_;
  std::function<void()> onSleep_;
};

}  // namespace kandrel::testing
