/*
 * Polls the program folder for request files and turns each one into a call on the window hooks or
 * the break state. A tick counts the break down last, so a break granted in a tick meets its first
 * countdown call in that same tick.
 */
#include "accident/request_watcher.h"

#include <system_error>
#include <utility>

#include "common/exchange/exchange_files.h"

namespace kandrel {

// markers_ is built from the member programDir_ because the parameter has been moved from by then;
// programDir_ must therefore stay declared before it.
RequestWatcher::RequestWatcher(std::filesystem::path programDir, AccidentHandling& accident,
                               BreakState& breakState, AccidentWindowHooks& window, Pause pause)
    : programDir_(std::move(programDir)),
      accident_(accident),
      breakState_(breakState),
      window_(window),
      pause_(std::move(pause)),
      markers_(programDir_,
               [this](const std::filesystem::path& file) { window_.reportStuckFile(file); }) {}

void RequestWatcher::tick() {
  accident_.armEvaluation();
  checkEndRequest();
  checkFlash();
  checkBreakRequest();
  breakState_.countDownOneSecond();
}

void RequestWatcher::checkEndRequest() {
  const std::filesystem::path marker = exchange::exchangePath(programDir_, exchange::kQuitMarker);
  // A failed existence check counts as no request, and a failed removal does not keep the program
  // from ending.
  std::error_code ignored;
  if (!std::filesystem::exists(marker, ignored)) return;
  pause_(kEndDelay);
  std::filesystem::remove(marker, ignored);
  window_.endProgram();
}

void RequestWatcher::checkFlash() {
  if (markers_.take(exchange::kFlashMarker)) window_.showFlash();
}

void RequestWatcher::checkBreakRequest() {
  if (markers_.take(exchange::kBreakMarker)) breakState_.grantFreshBreak();
}

}  // namespace kandrel
