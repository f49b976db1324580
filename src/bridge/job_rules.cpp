#include "bridge/job_rules.h"

#include <array>

namespace kandrel {

namespace map = memory_map;

JobRules::JobRules(SimulatorLink& link, JobControls& controls, BreakState& breakState)
    : link_(link), controls_(controls), breakState_(breakState) {}

void JobRules::enforce() {
  if (!link_.attached()) return;
  pinOptionBytes();
  passOnHoldCommand();
  keepClearedByteCleared();
  limitBreak();
}

void JobRules::pinOptionBytes() {
  std::array<std::byte, map::kOptionBytesSize> bytes{};
  const SimulatorAddress start = link_.moduleAddress(map::kOptionBytesStart);
  if (!link_.read(start, bytes)) return;
  const auto byteAt = [&](SimulatorAddress offset) {
    return std::to_integer<std::uint8_t>(bytes[offset - map::kOptionBytesStart]);
  };
  // A byte holding anything but the two expected values is none of our business.
  const auto replace = [&](SimulatorAddress offset, std::uint8_t from, std::uint8_t to) {
    if (byteAt(offset) == from) writeByte(link_.moduleAddress(offset), to);
  };
  const bool collisionsOff = controls_.aiCollisionsOff.load();
  for (const SimulatorAddress collisionByte : {map::kCollisionByte1, map::kCollisionByte2})
    replace(collisionByte, collisionsOff ? 1 : 0, collisionsOff ? 0 : 1);
  replace(map::kPinnedOnByte1, 0, 1);
  replace(map::kPinnedOnByte2, 0, 1);
  replace(map::kPinnedOffByte, 1, 0);
}

void JobRules::passOnHoldCommand() {
  std::int32_t command = controls_.holdCommand.load();
  if (command != JobControls::kHoldSet && command != JobControls::kHoldClear) return;
  // The command stays until it is in the simulator: a chain that cannot be followed yet, or a
  // write that does not land, leaves it for the next pass.
  const auto holdByte = link_.followChain(map::kHoldByte);
  if (!holdByte ||
      !link_.writeValue(*holdByte, static_cast<std::uint8_t>(command == JobControls::kHoldSet)))
    return;
  // Only the command written is taken: one set meanwhile waits for the next pass.
  controls_.holdCommand.compare_exchange_strong(command, JobControls::kHoldNone);
}

void JobRules::keepClearedByteCleared() {
  const auto clearedByte = link_.followChain(map::kClearedByte);
  if (clearedByte) writeByte(*clearedByte, 0);
}

void JobRules::limitBreak() {
  const SimulatorAddress pauseByte = link_.moduleAddress(map::kPauseByte);
  const auto pauseWord = link_.readValue<std::uint32_t>(pauseByte);
  if (!pauseWord) return;
  const bool paused = (*pauseWord & 0xFFu) == 1;
  if (!paused) {
    breakState_.reportSimulatorPause(false);
    return;
  }
  const bool breakMayGoOn = breakState_.reportSimulatorPause(true);
  breakState_.setBreakAllowed(breakMayGoOn);
  if (!breakMayGoOn) writeByte(pauseByte, 0);
}

void JobRules::writeByte(SimulatorAddress address, std::uint8_t value) {
  link_.writeValue(address, value);
}

}  // namespace kandrel
