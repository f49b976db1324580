#include "bridge/simulator_link.h"

namespace kandrel {

using platform::SimulatorError;

SimulatorLink::SimulatorLink(platform::SimulatorProcesses& processes, Sleeper& sleeper)
    : processes_(processes), sleeper_(sleeper) {}

void SimulatorLink::attach() {
  if (attached()) return;
  const auto processId = processes_.findSimulator();
  if (!processId) return;
  auto opened = processes_.openSimulator(*processId);
  if (opened.error == SimulatorError::accessDenied) sleeper_.sleepFor(kAccessDeniedWait);
  if (opened.error) return;
  SimulatorAddress base = 0;
  if (opened.process->moduleBase(base)) return;
  moduleBase_ = base;
  process_ = std::move(opened.process);
}

bool SimulatorLink::read(SimulatorAddress address, std::span<std::byte> destination) {
  if (!attached()) return false;
  const std::error_code error = process_->read(address, destination);
  failOnGone(error);
  return !error;
}

bool SimulatorLink::write(SimulatorAddress address, std::span<const std::byte> source) {
  if (!attached()) return false;
  const std::error_code error = process_->write(address, source);
  failOnGone(error);
  return !error;
}

std::optional<SimulatorAddress> SimulatorLink::objectAt(std::uint32_t pointerOffset) {
  const auto pointer = readValue<SimulatorAddress>(moduleAddress(pointerOffset));
  if (!pointer || *pointer == 0) return std::nullopt;
  return pointer;
}

std::optional<SimulatorAddress> SimulatorLink::followChain(const memory_map::PointerChain& chain) {
  SimulatorAddress address = moduleAddress(chain.startOffset);
  for (const std::uint32_t fieldOffset : chain.fieldOffsets) {
    const auto pointer = readValue<SimulatorAddress>(address);
    if (!pointer) return std::nullopt;
    address = *pointer + fieldOffset;
  }
  return address;
}

void SimulatorLink::failOnGone(std::error_code error) {
  if (error == SimulatorError::processGone) throw SimulatorGone();
}

}  // namespace kandrel
