#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/user_interface.h"
#include "store/live_value_store.h"

namespace kandrel {

// The driver's message for a set-back clock, in the current language, with the last good time.
using ResetClockText = std::function<std::string(std::string_view clockText)>;

// Watches the simulator clock, which a job's driver must not set back. While it stands behind
// the last accepted time (after 00:10:00, so the change of day passes), every check shows the
// driver a message and leaves the marker "uhrzeit.kdl" for the career application.
class ClockCheck {
 public:
  // Clock values up to this are always accepted: the day has just begun.
  static constexpr std::int32_t kNewDaySeconds = 600;

  ClockCheck(const LiveValueStore& store, UserInterface& ui, ResetClockText resetClockText,
             std::filesystem::path programDir);

  // Does nothing before the plugin has sent a clock; throws when the clock is no whole number.
  void check();

 private:
  const LiveValueStore& store_;
  UserInterface& ui_;
  const ResetClockText resetClockText_;
  const std::filesystem::path programDir_;
  std::int32_t lastClockSeconds_ = 0;
};

}  // namespace kandrel
