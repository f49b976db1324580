#pragma once

#include <functional>
#include <string>

namespace kandrel {

// How engine code reaches the user-interface thread without knowing about windows. The ui layer
// implements it by posting to its event loop; tests implement it directly.
class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // Shows a modal message (UTF-8) on the user-interface thread and returns once it is closed.
  virtual void showModalMessage(const std::string& text) = 0;

  // Runs the action on the user-interface thread later; returns at once.
  virtual void post(std::function<void()> action) = 0;
};

}  // namespace kandrel
