#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/user_interface.h"

namespace kandrel::testing {

// The user interface of the tests: remembers every modal message (the "driver" closes each at
// once, after whileMessageOpen ran, as a real message box's event loop keeps timers running) and
// runs posted actions at once, keeps them until runPosted(), or hands them to a poster of the
// test's own (an event loop). Messages and posts may come from any thread.
class FakeUserInterface final : public UserInterface {
 public:
  enum class Posting { atOnce, held };
  using Poster = std::function<void(std::function<void()>)>;

  explicit FakeUserInterface(Posting posting = Posting::atOnce) : posting_(posting) {}

  void showModalMessage(const std::string& text) override;
  void post(std::function<void()> action) override;

  // Posted actions from now on go to the poster instead.
  void postThrough(Poster poster);

  std::vector<std::string> messages() const;
  // Actions held, not yet run.
  std::size_t postedCount() const;
  // Runs the actions held so far, in the order they were posted.
  void runPosted();

  // Runs inside every modal message while it is open.
  std::function<void()> whileMessageOpen;

 private:
  mutable std::mutex lock_;
  Posting posting_;
  Poster poster_;
  std::vector<std::string> messages_;
  std::vector<std::function<void()>> held_;
};

}  // namespace kandrel::testing
