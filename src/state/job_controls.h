#pragma once

#include <atomic>
#include <cstdint>

namespace kandrel {

// Single values that the reader shares with the windows and the plugin feed without a lock.
struct JobControls {
  static constexpr std::int32_t kHoldNone = -1;
  static constexpr std::int32_t kHoldClear = 0;
  static constexpr std::int32_t kHoldSet = 1;
  // Job kind under which positions, cameras, job rules, the clock check, breaks and accidents
  // count.
  static constexpr std::int32_t kRuledJobKind = 6;

  // Line 3 of the job file, read once by the reader before its first pass.
  std::atomic<std::int32_t> jobKind{0};
  // Set by the settings panel once the driver confirmed switching AI collisions off.
  std::atomic<bool> aiCollisionsOff{false};
  // Set by accident handling; the reader clears it once written, only if it still holds the value
  // written, so none is lost.
  std::atomic<std::int32_t> holdCommand{kHoldNone};
};

}  // namespace kandrel
