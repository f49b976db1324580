#pragma once

#include <atomic>

namespace kandrel {

// What the plugin feed and the accident timers share about the accident being handled.
struct AccidentSignals {
  // Raised by the plugin feed on a new collision, cleared when the after-accident hold ends.
  std::atomic<bool> accidentDetected{false};
  // True while the after-accident hold (five seconds after an evaluation) runs; the feed raises
  // no new accident meanwhile.
  std::atomic<bool> afterAccidentHoldRunning{false};
};

}  // namespace kandrel
