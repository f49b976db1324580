#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/simulator_process.h"

namespace kandrel::platform {

// An in-memory simulator for tests: a sparse memory that the test fills, counts of every call and
// faults on demand. Thread-safe, so a test may change the memory while a reader thread runs.
// Bytes the test never set are unmapped: reading or writing them fails like an unmapped page.
class FakeSimulatorProcesses final : public SimulatorProcesses {
 public:
  struct CallCounts {
    int findSimulator = 0;
    int openSimulator = 0;
    int moduleBase = 0;
    int read = 0;
    int write = 0;
    int build = 0;
    int killSimulator = 0;
    int focusSimulatorWindow = 0;

    int memoryAccesses() const { return moduleBase + read + write; }
  };

  struct WriteRecord {
    SimulatorAddress address;
    std::vector<std::byte> bytes;
  };

  FakeSimulatorProcesses();
  ~FakeSimulatorProcesses() override;

  // A simulator process with this id and module base starts with empty memory; a process that
  // ran before ends first, and every handle opened on it reports processGone from then on.
  void startSimulator(SimulatorProcessId processId = 4711,
                      SimulatorAddress moduleBase = 0x00400000);
  // The simulator ends: no process is found, open handles report processGone.
  void endSimulator();
  bool simulatorRunning() const;

  // Maps the bytes at the address (little-endian values, as the simulator holds them).
  void setBytes(SimulatorAddress address, const std::vector<std::byte>& bytes);
  template <class Value>
  void setValue(SimulatorAddress address, Value value) {
    static_assert(std::is_trivially_copyable_v<Value>);
    std::vector<std::byte> bytes(sizeof(Value));
    std::memcpy(bytes.data(), &value, sizeof(Value));
    setBytes(address, bytes);
  }
  // Maps `size` zero bytes, e.g. an object whose fields the reader may write.
  void mapZeros(SimulatorAddress address, std::size_t size);
  void unmap(SimulatorAddress address, std::size_t size);

  // The mapped bytes at the address; nullopt when any of them is unmapped.
  std::optional<std::vector<std::byte>> bytesAt(SimulatorAddress address, std::size_t size) const;
  template <class Value>
  std::optional<Value> valueAt(SimulatorAddress address) const {
    static_assert(std::is_trivially_copyable_v<Value>);
    const auto bytes = bytesAt(address, sizeof(Value));
    if (!bytes) return std::nullopt;
    Value value;
    std::memcpy(&value, bytes->data(), sizeof(Value));
    return value;
  }

  // The build the simulator shows from now on (supported at first).
  void setBuild(SimulatorBuild build);

  // Faults on demand; nullopt lifts the fault. A read or write fault hits every access until
  // lifted.
  void setOpenFault(std::optional<SimulatorError> error);
  void setModuleBaseFault(std::optional<SimulatorError> error);
  void setReadFault(std::optional<SimulatorError> error);
  void setWriteFault(std::optional<SimulatorError> error);

  // Runs after every write that lands, outside the fake's lock: what the program's other threads
  // do between a write and the next step of the one that wrote.
  void setAfterWrite(std::function<void(SimulatorAddress)> afterWrite);

  CallCounts callCounts() const;
  void resetCallCounts();
  // Every write call in order, successful or not.
  std::vector<WriteRecord> writes() const;
  void clearWrites();

  std::optional<SimulatorProcessId> findSimulator() override;
  OpenedSimulator openSimulator(SimulatorProcessId processId) override;
  void killSimulator() override;
  void focusSimulatorWindow() override;

  struct State;  // shared with the handles, which may outlive a restart of the simulator

 private:
  std::shared_ptr<State> state_;
};

}  // namespace kandrel::platform
