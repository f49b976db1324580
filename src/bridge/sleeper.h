#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kandrel {

// The reader's time: its waits (the pause between passes, the wait after a refused access) and
// the moments it schedules by (a restore due, the next search for the simulator) go through this
// seam, so tests run without real time and the program ends at once.
class Sleeper {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~Sleeper() = default;
  virtual Clock::time_point now() const = 0;
  // Waits for the duration; false when the sleeper has been stopped (before or during the wait).
  virtual bool sleepFor(std::chrono::milliseconds duration) = 0;
  // Ends the running wait and every later one at once.
  virtual void stop() = 0;
};

// Waits in real time on the steady clock.
class SteadySleeper final : public Sleeper {
 public:
  Clock::time_point now() const override { return Clock::now(); }
  bool sleepFor(std::chrono::milliseconds duration) override;
  void stop() override;

 private:
  std::mutex lock_;
  std::condition_variable wake_;
  bool stopped_ = false;
};

}  // namespace kandrel
