#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "accident/accident_handling.h"
#include "accident/accident_window_hooks.h"
#include "common/exchange/marker_taker.h"
#include "state/break_state.h"

namespace kandrel {

// The program's watcher, ticking once a second from the first showing of the info bar: keeps an
// accident being evaluated, and acts on the career application's request files.
class RequestWatcher {
 public:
  static constexpr std::chrono::milliseconds kTickInterval{1000};
  // How long the program lingers after "beenden.anfrage" appeared before it removes it and ends.
  static constexpr std::chrono::milliseconds kEndDelay{1000};

  using Pause = std::function<void(std::chrono::milliseconds)>;

  // pause blocks the calling (user-interface) thread; the program passes a real sleep.
  RequestWatcher(std::filesystem::path programDir, AccidentHandling& accident,
                 BreakState& breakState, AccidentWindowHooks& window, Pause pause);

  // Every step below, in this order.
  void tick();

  // "beenden.anfrage": the program ends.
  void checkEndRequest();
  // "blitz.blitz": a speed camera flashed.
  void checkFlash();
  // "pause.anfrage": the driver gets a fresh break.
  void checkBreakRequest();

 private:
  const std::filesystem::path programDir_;
  AccidentHandling& accident_;
  BreakState& breakState_;
  AccidentWindowHooks& window_;
  const Pause pause_;
  exchange::MarkerTaker markers_;
};

}  // namespace kandrel
