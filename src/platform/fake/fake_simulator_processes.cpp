/*
 * Simulates the process in one State that the controlling object and its handles share through a
 * shared_ptr, with one mutex guarding it. A test starts the simulator, fills its memory and sets
 * faults; the code under test finds the process, opens a handle and reads or writes through it.
 * Each handle remembers the generation it was opened in, so ending or restarting the simulator
 * makes it report processGone. Handle calls are counted before any check, so failed attempts show
 * in the counts too.
 */
#include "platform/fake/fake_simulator_processes.h"

namespace kandrel::platform {

struct FakeSimulatorProcesses::State {
  mutable std::mutex lock;
  bool running = false;
  // Counts the simulator's starts, so a handle notices a restart under the same process id.
  std::uint64_t generation = 0;
  SimulatorProcessId processId = 0;
  SimulatorAddress moduleBase = 0;
  SimulatorBuild build = SimulatorBuild::supported;
  // One entry per mapped byte; an address without an entry is unmapped.
  std::map<std::uint64_t, std::byte> memory;
  std::optional<SimulatorError> openFault, moduleBaseFault, readFault, writeFault;
  CallCounts counts;
  std::vector<WriteRecord> writes;
  std::function<void(SimulatorAddress)> afterWrite;

  // Needs the lock held by the caller. Size 4 at 0x1000 checks 0x1000 to 0x1003; size 0 counts as
  // mapped.
  bool isMapped(std::uint64_t address, std::size_t size) const {
    for (std::uint64_t at = address; at < address + size; ++at)
      if (!memory.contains(at)) return false;
    return true;
  }
};

namespace {

using State = FakeSimulatorProcesses::State;

// A handle on one run of the simulator; it holds no memory of its own and asks the shared State
// each time.
class FakeSimulatorProcess final : public SimulatorProcess {
 public:
  FakeSimulatorProcess(std::shared_ptr<State> state, SimulatorProcessId processId,
                       std::uint64_t generation)
      : state_(std::move(state)), processId_(processId), generation_(generation) {}

  SimulatorProcessId processId() const override { return processId_; }

  std::error_code moduleBase(SimulatorAddress& base) override {
    const std::scoped_lock guard(state_->lock);
    ++state_->counts.moduleBase;
    // A dead process wins over a requested fault, and `base` keeps its old value on either
    // failure.
    if (!alive()) return SimulatorError::processGone;
    if (state_->moduleBaseFault) return *state_->moduleBaseFault;
    base = state_->moduleBase;
    return {};
  }

  std::error_code read(SimulatorAddress address, std::span<std::byte> destination) override {
    const std::scoped_lock guard(state_->lock);
    ++state_->counts.read;
    if (!alive()) return SimulatorError::processGone;
    if (state_->readFault) return *state_->readFault;
    // The whole range is checked before copying, so a failed read leaves the destination
    // untouched.
    if (!state_->isMapped(address, destination.size())) return SimulatorError::failed;
    for (std::size_t i = 0; i < destination.size(); ++i)
      destination[i] = state_->memory.at(address + i);
    return {};
  }

  std::error_code write(SimulatorAddress address, std::span<const std::byte> source) override {
    // Holds a copy of the callback, so it can run after the lock is released.
    std::function<void(SimulatorAddress)> afterWrite;
    {
      const std::scoped_lock guard(state_->lock);
      ++state_->counts.write;
      // Recorded ahead of the checks, so refused writes appear in the list as well.
      state_->writes.push_back({address, {source.begin(), source.end()}});
      if (!alive()) return SimulatorError::processGone;
      if (state_->writeFault) return *state_->writeFault;
      // A partly unmapped range is refused as a whole: no byte changes and the callback doesn't
      // run.
      if (!state_->isMapped(address, source.size())) return SimulatorError::failed;
      for (std::size_t i = 0; i < source.size(); ++i) state_->memory[address + i] = source[i];
      afterWrite = state_->afterWrite;
    }
    // The mutex isn't recursive, so a callback that used this fake under the lock would deadlock.
    if (afterWrite) afterWrite(address);
    return {};
  }

  std::error_code build(SimulatorBuild& build) override {
    const std::scoped_lock guard(state_->lock);
    ++state_->counts.build;
    if (!alive()) return SimulatorError::processGone;
    build = state_->build;
    return {};
  }

 private:
  // Needs the lock held. A handle from generation 1 stays dead after a restart makes it 2, even
  // under the same process id.
  bool alive() const { return state_->running && state_->generation == generation_; }

  const std::shared_ptr<State> state_;
  const SimulatorProcessId processId_;
  const std::uint64_t generation_;
};

}  // namespace

FakeSimulatorProcesses::FakeSimulatorProcesses() : state_(std::make_shared<State>()) {}
FakeSimulatorProcesses::~FakeSimulatorProcesses() = default;

// Build, faults, counts, recorded writes and the callback carry over from the run before; only the
// process data and memory are replaced.
void FakeSimulatorProcesses::startSimulator(SimulatorProcessId processId,
                                            SimulatorAddress moduleBase) {
  const std::scoped_lock guard(state_->lock);
  state_->running = true;
  // Invalidates every handle from an earlier run, also when endSimulator wasn't called in between.
  ++state_->generation;
  state_->processId = processId;
  state_->moduleBase = moduleBase;
  // Memory must therefore be filled after the start, not before it.
  state_->memory.clear();
}

void FakeSimulatorProcesses::endSimulator() {
  const std::scoped_lock guard(state_->lock);
  // The generation stays as it is; the cleared flag alone makes open handles report processGone.
  state_->running = false;
  state_->memory.clear();
}

bool FakeSimulatorProcesses::simulatorRunning() const {
  const std::scoped_lock guard(state_->lock);
  return state_->running;
}

// Bytes already mapped are overwritten and others become mapped; it doesn't ask whether the
// simulator runs.
void FakeSimulatorProcesses::setBytes(SimulatorAddress address,
                                      const std::vector<std::byte>& bytes) {
  const std::scoped_lock guard(state_->lock);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    state_->memory[std::uint64_t{address} + i] = bytes[i];
}

void FakeSimulatorProcesses::mapZeros(SimulatorAddress address, std::size_t size) {
  // The vector's bytes start as zero. setBytes takes the lock, so it must not be held here.
  setBytes(address, std::vector<std::byte>(size));
}

void FakeSimulatorProcesses::unmap(SimulatorAddress address, std::size_t size) {
  const std::scoped_lock guard(state_->lock);
  // Erasing an address that isn't mapped does nothing, so the range may have gaps.
  for (std::size_t i = 0; i < size; ++i) state_->memory.erase(std::uint64_t{address} + i);
}

// Looks into memory without a handle, so neither the read count nor a read fault plays a part.
std::optional<std::vector<std::byte>> FakeSimulatorProcesses::bytesAt(SimulatorAddress address,
                                                                      std::size_t size) const {
  const std::scoped_lock guard(state_->lock);
  if (!state_->isMapped(address, size)) return std::nullopt;
  std::vector<std::byte> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = state_->memory.at(std::uint64_t{address} + i);
  return bytes;
}

// Open handles see the change too, since they read the build from the shared State.
void FakeSimulatorProcesses::setBuild(SimulatorBuild build) {
  const std::scoped_lock guard(state_->lock);
  state_->build = build;
}

void FakeSimulatorProcesses::setOpenFault(std::optional<SimulatorError> error) {
  const std::scoped_lock guard(state_->lock);
  state_->openFault = error;
}

void FakeSimulatorProcesses::setModuleBaseFault(std::optional<SimulatorError> error) {
  const std::scoped_lock guard(state_->lock);
  state_->moduleBaseFault = error;
}

void FakeSimulatorProcesses::setReadFault(std::optional<SimulatorError> error) {
  const std::scoped_lock guard(state_->lock);
  state_->readFault = error;
}

void FakeSimulatorProcesses::setWriteFault(std::optional<SimulatorError> error) {
  const std::scoped_lock guard(state_->lock);
  state_->writeFault = error;
}

// Returns a copy taken under the lock, so later calls don't change it.
FakeSimulatorProcesses::CallCounts FakeSimulatorProcesses::callCounts() const {
  const std::scoped_lock guard(state_->lock);
  return state_->counts;
}

void FakeSimulatorProcesses::resetCallCounts() {
  const std::scoped_lock guard(state_->lock);
  state_->counts = {};
}

// An empty function turns the callback off. A write that has already copied the old one may still
// run it.
void FakeSimulatorProcesses::setAfterWrite(std::function<void(SimulatorAddress)> afterWrite) {
  const std::scoped_lock guard(state_->lock);
  state_->afterWrite = std::move(afterWrite);
}

std::vector<FakeSimulatorProcesses::WriteRecord> FakeSimulatorProcesses::writes() const {
  const std::scoped_lock guard(state_->lock);
  return state_->writes;
}

// Empties only the record; the write count and the memory stay.
void FakeSimulatorProcesses::clearWrites() {
  const std::scoped_lock guard(state_->lock);
  state_->writes.clear();
}

std::optional<SimulatorProcessId> FakeSimulatorProcesses::findSimulator() {
  const std::scoped_lock guard(state_->lock);
  // Counted even when no simulator runs, so a test can see repeated searches.
  ++state_->counts.findSimulator;
  if (!state_->running) return std::nullopt;
  return state_->processId;
}

OpenedSimulator FakeSimulatorProcesses::openSimulator(SimulatorProcessId processId) {
  const std::scoped_lock guard(state_->lock);
  ++state_->counts.openSimulator;
  // A requested fault comes before the process check, so it shows even when nothing runs or the id
  // is wrong.
  if (state_->openFault) return {nullptr, *state_->openFault};
  if (!state_->running || processId != state_->processId)
    return {nullptr, SimulatorError::processGone};
  // The handle shares ownership of State, so it stays usable after this object is destroyed, and
  // takes the current generation as its own.
  return {std::make_unique<FakeSimulatorProcess>(state_, processId, state_->generation), {}};
}

void FakeSimulatorProcesses::killSimulator() {
  {
    // This scope releases the mutex before endSimulator locks it again; holding it across the call
    // would deadlock.
    const std::scoped_lock guard(state_->lock);
    ++state_->counts.killSimulator;
  }
  endSimulator();
}

// Only counts the request, whether or not a simulator runs.
void FakeSimulatorProcesses::focusSimulatorWindow() {
  const std::scoped_lock guard(state_->lock);
  ++state_->counts.focusSimulatorWindow;
}

}  // namespace kandrel::platform
