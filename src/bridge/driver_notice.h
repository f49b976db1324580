#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "common/user_interface.h"

namespace kandrel {

// A message the reader raises for the driver without waiting for it: it is shown on the
// user-interface thread while the passes go on, and while it is open no second one is raised.
class DriverNotice {
 public:
  explicit DriverNotice(UserInterface& ui) : ui_(ui) {}

  // Shows the text unless the last one is still open; true when it is shown.
  bool raise(std::string text);
  bool open() const { return open_->load(); }

 private:
  UserInterface& ui_;
  // Shared with the posted message, which may close after the reader has gone.
  std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace kandrel
