// Cost of one steady pass of a ruled job (kind 6) over the simulator's memory, counted on the
// fake simulator: the reader as built (module base looked up once per attachment, each object's
// fields read in one call) beside the per-field design, which looks the module base up before
// every access relative to it and reads every value with a call of its own.
#include <benchmark/benchmark.h>

#include <array>

#include "bridge/fake_simulator_layout.h"
#include "bridge/reader_rig.h"

namespace kandrel {
namespace {

namespace map = memory_map;
using platform::FakeSimulatorProcesses;
using platform::SimulatorAddress;
using testing::FakeSimulatorLayout;

// A module lookup of the per-field design on Windows: OpenProcess, EnumProcessModules,
// GetModuleInformation and CloseHandle.
constexpr double kSystemCallsPerModuleLookup = 4;

void report(benchmark::State& state, const FakeSimulatorProcesses::CallCounts& counts,
            double moduleLookups) {
  const auto perPass = [&](double value) {
    return benchmark::Counter(value, benchmark::Counter::kAvgIterations);
  };
  state.counters["memory_calls"] = perPass(counts.read + counts.write);
  state.counters["module_lookups"] = perPass(moduleLookups);
  state.counters["calls_total"] =
      perPass(counts.read + counts.write + moduleLookups * kSystemCallsPerModuleLookup);
}

void startSteadySimulator(FakeSimulatorProcesses& simulator) {
  FakeSimulatorLayout::start(simulator);
  FakeSimulatorLayout::setRecord(simulator, testing::recordCounting(3));
  FakeSimulatorLayout::setPosition(simulator, 9, 1.0f, 2.0f);
}

void ReaderPass(benchmark::State& state) {
  FakeSimulatorProcesses simulator;
  startSteadySimulator(simulator);
  testing::ReaderRig rig;
  rig.writeJobFile("6");
  rig.store.set(slot::simTimeSeconds, "3600");
  rig.store.set(slot::speed, "40");
  SimulatorReader& reader =
      rig.makeReader(simulator, {SpeedCamera(9, 0.0, 0.0, 10.0, 10.0, 50, 1)});
  reader.runPass();  // attaches
  simulator.resetCallCounts();

  for (auto _ : state) reader.runPass();
  const auto counts = simulator.callCounts();
  report(state, counts, counts.moduleBase);
}

// The per-field design's accesses in pass order: a module lookup before every access relative to
// the module base, the pointer read afresh for every field, one call per value.
class PerFieldPass {
 public:
  explicit PerFieldPass(FakeSimulatorProcesses& simulator) : simulator_(simulator) {
    process_ = std::move(simulator_.openSimulator(*simulator_.findSimulator()).process);
  }

  void run() {
    for (const std::uint32_t field : {map::kTileField, map::kPositionXField, map::kPositionYField})
      readField(map::kPositionPointer, field, 4);
    for (std::size_t index = 0; index < map::kRecordFieldOffsets.size(); ++index)
      readField(map::kRecordPointer, map::kRecordFieldOffsets[index], index == 14 ? 8 : 4);
    for (const SimulatorAddress option :
         {map::kCollisionByte1, map::kPinnedOnByte1, map::kCollisionByte2, map::kPinnedOnByte2,
          map::kPinnedOffByte})
      readAt(lookUpModule() + option, 1);
    SimulatorAddress cleared = lookUpModule() + map::kClearedByte.startOffset;
    for (const std::uint32_t offset : map::kClearedByte.fieldOffsets)
      cleared = readAt(cleared, 4) + offset;
    const std::array<std::byte, 1> zero{};
    (void)process_->write(cleared, zero);
    readAt(lookUpModule() + map::kPauseByte, 4);
  }

  int moduleLookups() const { return moduleLookups_; }

 private:
  SimulatorAddress lookUpModule() {
    ++moduleLookups_;
    SimulatorAddress base = 0;
    (void)process_->moduleBase(base);
    return base;
  }
  std::uint32_t readAt(SimulatorAddress address, std::size_t size) {
    std::array<std::byte, 8> bytes{};
    (void)process_->read(address, std::span(bytes).first(size));
    return std::bit_cast<std::array<std::uint32_t, 2>>(bytes)[0];
  }
  void readField(std::uint32_t pointerOffset, std::uint32_t field, std::size_t size) {
    readAt(readAt(lookUpModule() + pointerOffset, 4) + field, size);
  }

  FakeSimulatorProcesses& simulator_;
  std::unique_ptr<platform::SimulatorProcess> process_;
  int moduleLookups_ = 0;
};

void PerFieldDesignPass(benchmark::State& state) {
  FakeSimulatorProcesses simulator;
  startSteadySimulator(simulator);
  PerFieldPass pass(simulator);
  simulator.resetCallCounts();

  for (auto _ : state) pass.run();
  report(state, simulator.callCounts(), pass.moduleLookups());
}

BENCHMARK(ReaderPass);
BENCHMARK(PerFieldDesignPass);

}  // namespace
}  // namespace kandrel

BENCHMARK_MAIN();
