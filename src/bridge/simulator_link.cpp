/*
 * Finds and opens the simulator process and gives the other classes access to its memory. attach()
 * searches, opens, stores the module base and tries to confirm the build; reads need only an
 * attached process, while writes also need writable(). Ordinary failures come back as false or an
 * empty optional, but a process that has gone makes read, write and confirmBuild throw
 * SimulatorGone.
 */
#include "bridge/simulator_link.h"

namespace kandrel {

using platform::SimulatorBuild;
using platform::SimulatorError;

const std::chrono::milliseconds SimulatorLink::kIdleSearchInterval{5000};

SimulatorLink::SimulatorLink(platform::SimulatorProcesses& processes, Sleeper& sleeper,
                             EventLog& log)
    : processes_(processes), sleeper_(sleeper), log_(log) {}

bool SimulatorLink::attach() {
  if (attached()) return false;
  const auto now = sleeper_.now();
  // After a search at 0 ms that finds nothing, calls return at once until 5000 ms; a search that
  // finds a process clears the time, so a failed opening is not held back by it.
  if (lastFruitlessSearch_ && now - *lastFruitlessSearch_ < kIdleSearchInterval) return false;
  const auto processId = processes_.findSimulator();
  lastFruitlessSearch_ = processId ? std::nullopt : std::optional(now);
  if (!processId) {
    openFailureNoted_ = false;  // a simulator that comes back refusing is noted again
    return false;
  }
  auto opened = processes_.openSimulator(*processId);
  if (opened.error && !openFailureNoted_) {
    log_.note("simulator found (process " + std::to_string(*processId) +
              "), but it cannot be opened: " + opened.error.message());
    openFailureNoted_ = true;
  }
  if (opened.error == SimulatorError::accessDenied) sleeper_.sleepFor(kAccessDeniedWait);
  if (opened.error) return false;
  SimulatorAddress base = 0;
  // Members are set only after this succeeds, so a failure leaves the link unattached.
  if (opened.process->moduleBase(base)) return false;
  moduleBase_ = base;
  process_ = std::move(opened.process);
  openFailureNoted_ = false;
  log_.note("simulator found (process " + std::to_string(*processId) + ")");
  // The build found for an earlier simulator must not carry over, or confirmBuild() would return
  // without asking the new process.
  build_ = SimulatorBuild::notYetKnown;
  try {
    confirmBuild();
  } catch (const SimulatorGone&) {
    forget();
    return false;
  }
  return true;
}

void SimulatorLink::confirmBuild() {
  if (!attached() || build_ != SimulatorBuild::notYetKnown) return;
  SimulatorBuild shown = SimulatorBuild::notYetKnown;
  const std::error_code error = process_->build(shown);
  failOnGone(error);
  // The build stays unknown on other errors, so a later call asks again.
  if (error || shown == SimulatorBuild::notYetKnown) return;
  build_ = shown;
  log_.note(build_ == SimulatorBuild::supported
                ? "simulator build 2.3.004 confirmed"
                : "simulator build is not 2.3.004: its memory is read, never written");
}

bool SimulatorLink::read(SimulatorAddress address, std::span<std::byte> destination) {
  if (!attached()) return false;
  const std::error_code error = process_->read(address, destination);
  failOnGone(error);
  return !error;
}

bool SimulatorLink::write(SimulatorAddress address, std::span<const std::byte> source) {
  if (!writable()) return false;
  const std::error_code error = process_->write(address, source);
  failOnGone(error);
  return !error;
}

std::optional<SimulatorAddress> SimulatorLink::objectAt(std::uint32_t pointerOffset) {
  const auto pointer = readValue<SimulatorAddress>(moduleAddress(pointerOffset));
  // A null pointer means the object does not exist yet, which callers treat like a failed read.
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
  // The last offset is added but not read through: with two offsets, two pointers are read and the
  // address of the final field is returned.
  return address;
}

void SimulatorLink::failOnGone(std::error_code error) {
  if (error == SimulatorError::processGone) throw SimulatorGone();
}

}  // namespace kandrel
