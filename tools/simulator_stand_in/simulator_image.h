#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "bridge/simulator_layout.h"

namespace simulator_stand_in {

using SimulatorAddress = std::uint32_t;  // the simulator's pointers are 32 bits wide

// The simulator's memory inside this program's own image: a zeroed block that covers every
// location of the tests' layout (module base + offset) and the objects the pointers lead to.
class SimulatorImage {
 public:
  // Checks that the block covers the map and lays out pointers, objects and the option bytes of
  // a simulator at rest. nullopt when the image was not loaded low enough (built as PIE?).
  static std::optional<SimulatorImage> layOut();

  SimulatorAddress moduleBase() const { return moduleBase_; }

  template <class Value>
  Value read(SimulatorAddress address) const;
  template <class Value>
  void write(SimulatorAddress address, Value value) const;

  SimulatorAddress recordObject() const;
  SimulatorAddress positionObject() const;
  SimulatorAddress holdByte() const;
  SimulatorAddress clearedByte() const;
  // The simulator builds (or drops) its driver record object.
  void setRecordObjectPresent(bool present) const;

 private:
  explicit SimulatorImage(SimulatorAddress moduleBase) : moduleBase_(moduleBase) {}
  SimulatorAddress moduleBase_;
};

}  // namespace simulator_stand_in
