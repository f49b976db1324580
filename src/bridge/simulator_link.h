#pragma once

#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "bridge/simulator_memory_map.h"
#include "bridge/sleeper.h"
#include "common/log/event_log.h"
#include "platform/simulator_process.h"

namespace kandrel {

using platform::SimulatorAddress;

static_assert(std::endian::native == std::endian::little,
              "simulator values are little-endian and copied as they are");

// Thrown by an access that finds the simulator process ended: the reader takes its loss path.
class SimulatorGone : public std::runtime_error {
 public:
  SimulatorGone() : std::runtime_error("the simulator process has ended") {}
};

// The reader's attachment to the simulator: the opened process, its module base (looked up once
// per attachment) and the build it shows. Accesses take offsets from the module base or absolute
// addresses (for fields of objects found through pointers). A failed access reports false or
// nullopt and leaves the caller's values alone, except that one failing because the process has
// ended throws SimulatorGone. Nothing is written into a process before it has shown the one build
// the memory map fits: until then, and for good once it shows another, writes report false
// without reaching it. Used by the reader thread only.
class SimulatorLink {
 public:
  static constexpr std::chrono::milliseconds kAccessDeniedWait{15000};
  // While no simulator runs, it is looked for this often, not every pass: a look costs a scan of
  // every process on Linux (about 5 ms of processor time with 160 processes), and a simulator
  // takes longer than this to load anyway.
  static const std::chrono::milliseconds kIdleSearchInterval;

  SimulatorLink(platform::SimulatorProcesses& processes, Sleeper& sleeper,
                EventLog& log = noEventLog());

  // Looks for the simulator and opens it; after a refused open waits 15 s (the simulator may be
  // starting with other rights) and stays detached. Does nothing while attached. True when it
  // attached a simulator just now.
  bool attach();
  bool attached() const { return process_ != nullptr; }
  // Drops the process, so the next attach() starts afresh.
  void forget() { process_.reset(); }

  // Asks the process which build it is, until that is known for this attachment.
  void confirmBuild();
  platform::SimulatorBuild build() const { return build_; }
  bool writable() const { return attached() && build_ == platform::SimulatorBuild::supported; }

  SimulatorAddress moduleAddress(std::uint32_t offset) const { return moduleBase_ + offset; }

  bool read(SimulatorAddress address, std::span<std::byte> destination);
  // False without touching the process unless writable().
  bool write(SimulatorAddress address, std::span<const std::byte> source);

  template <class Value>
  std::optional<Value> readValue(SimulatorAddress address) {
    static_assert(std::is_trivially_copyable_v<Value>);
    std::array<std::byte, sizeof(Value)> bytes{};
    if (!read(address, bytes)) return std::nullopt;
    return std::bit_cast<Value>(bytes);
  }
  template <class Value>
  bool writeValue(SimulatorAddress address, Value value) {
    static_assert(std::is_trivially_copyable_v<Value>);
    const auto bytes = std::bit_cast<std::array<std::byte, sizeof(Value)>>(value);
    return write(address, bytes);
  }

  // The object pointer stored at module base + offset; nullopt when it cannot be read or is 0
  // (the simulator has not built that object).
  std::optional<SimulatorAddress> objectAt(std::uint32_t pointerOffset);
  // The address the chain leads to; nullopt when one of its pointer reads fails.
  std::optional<SimulatorAddress> followChain(const memory_map::PointerChain& chain);

 private:
  void failOnGone(std::error_code error);

  platform::SimulatorProcesses& processes_;
  Sleeper& sleeper_;
  EventLog& log_;
  // A simulator that cannot be opened is noted once while it runs, not at every try.
  bool openFailureNoted_ = false;
  std::unique_ptr<platform::SimulatorProcess> process_;
  SimulatorAddress moduleBase_ = 0;
  platform::SimulatorBuild build_ = platform::SimulatorBuild::notYetKnown;
  // When the last search found no simulator; none yet at start.
  std::optional<Sleeper::Clock::time_point> lastFruitlessSearch_;
};

}  // namespace kandrel
