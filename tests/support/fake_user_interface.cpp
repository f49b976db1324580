/*
 * Records messages and routes posted actions in one of three ways: through a poster if one is set,
 * into a queue until runPosted(), or straight away.
 */
#include "support/fake_user_interface.h"

#include <utility>

namespace kandrel::testing {

void FakeUserInterface::showModalMessage(const std::string& text) {
  {
    const std::scoped_lock guard(lock_);
    messages_.push_back(text);
  }
  // Runs after the lock is released, so it may call back into this object.
  if (whileMessageOpen) whileMessageOpen();
}

void FakeUserInterface::post(std::function<void()> action) {
  std::unique_lock guard(lock_);
  if (poster_) {
    // Copied under the lock, so postThrough() can replace it during the call.
    const Poster poster = poster_;
    guard.unlock();
    poster(std::move(action));
  } else if (posting_ == Posting::held) {
    held_.push_back(std::move(action));
  } else {
    guard.unlock();
    action();
  }
}

void FakeUserInterface::postThrough(Poster poster) {
  const std::scoped_lock guard(lock_);
  poster_ = std::move(poster);
}

std::vector<std::string> FakeUserInterface::messages() const {
  const std::scoped_lock guard(lock_);
  return messages_;
}

std::size_t FakeUserInterface::postedCount() const {
  const std::scoped_lock guard(lock_);
  return held_.size();
}

void FakeUserInterface::runPosted() {
  std::vector<std::function<void()>> actions;
  {
    const std::scoped_lock guard(lock_);
    // Actions posted while these run wait for the next runPosted().
    actions.swap(held_);
  }
  for (auto& action : actions) action();
}

}  // namespace kandrel::testing
