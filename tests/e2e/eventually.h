#pragma once

#include <chrono>
#include <thread>

namespace kandrel::e2e {

// Polls the condition until it holds or the deadline has passed; true when it held. Deadlines in
// these tests are generous: they bound a failing run, they do not measure speed.
template <class Condition>
bool eventually(std::chrono::milliseconds timeout, Condition condition,
                std::chrono::milliseconds interval = std::chrono::milliseconds(50)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

}  // namespace kandrel::e2e
