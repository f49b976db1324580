/*
 * Makes a timed wait that stop() can cut short: the flag is set under the lock and never cleared,
 * so later waits return false at once.
 */
#include "bridge/sleeper.h"

namespace kandrel {

bool SteadySleeper::sleepFor(std::chrono::milliseconds duration) {
  std::unique_lock guard(lock_);
  return !wake_.wait_for(guard, duration, [this] { return stopped_; });
}

void SteadySleeper::stop() {
  {
    const std::scoped_lock guard(lock_);
    stopped_ = true;
  }
  wake_.notify_all();
}

}  // namespace kandrel
