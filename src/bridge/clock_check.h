#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "bridge/driver_notice.h"
#include "common/user_interface.h"
#include "store/live_value_store.h"

namespace kandrel {

// The driver's message for a set-back clock, in the current language, with the last good time.
using ResetClockText = std::function<std::string(std::string_view clockText)>;

// Watches the simulator clock, which a job's driver must not set back. While it stands behind
// the last accepted time (after 00:10:00, so the change of day passes), every check leaves the
// marker "uhrzeit.kdl" for the career application and raises a message for the driver unless the
// last one is still open; the check does not wait for it.
class ClockCheck {
 public:
  // Clock values up to this are always accepted: the day has just begun.
  static constexpr std::int32_t kNewDaySeconds = 600;
  static constexpr std::int32_t kSecondsPerDay = 86400;

  ClockCheck(const LiveValueStore& store, UserInterface& ui, ResetClockText resetClockText,
             std::filesystem::path programDir);

  // Does nothing before the plugin has sent a clock, nor when the clock is no time of day (no
  // whole number, or outside 0 to 86399 s): bad input says nothing about the simulator's clock.
  // Throws when the marker cannot be written.
  void check();

 private:
  const LiveValueStore& store_;
  DriverNotice notice_;
  const ResetClockText resetClockText_;
  const std::filesystem::path programDir_;
  std::int32_t lastClockSeconds_ = 0;
};

}  // namespace kandrel
