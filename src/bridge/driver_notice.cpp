/*
 * Admits one message at a time: exchange(true) claims the flag, the posted call clears it.
 */
#include "bridge/driver_notice.h"

namespace kandrel {

bool DriverNotice::raise(std::string text) {
  if (open_->exchange(true)) return false;
  ui_.post([&ui = ui_, text = std::move(text), open = open_] {
    ui.showModalMessage(text);
    open->store(false);
  });
  return true;
}

}  // namespace kandrel
