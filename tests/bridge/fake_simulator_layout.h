#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "bridge/simulator_layout.h"
#include "bridge/simulator_object_placement.h"
#include "platform/fake/fake_simulator_processes.h"
#include "state/reader_values.h"

namespace kandrel::testing {

// Kandrel's form of the 15 record values, which the tests hand to it and get from it.
using RecordValues = std::array<RecordValue, kRecordValueCount>;

// Lays the simulator's memory out in the fake as the tests know it (simulator_layout.h, never the
// program's map): the pointers at their offsets from the module base, the objects they lead to,
// and option bytes and pause word as a running job leaves them.
struct FakeSimulatorLayout {
  static constexpr platform::SimulatorAddress kModuleBase = 0x00400000;
  static constexpr simulator_layout::ObjectPlacement kObjects{.record = 0x10000000,
                                                              .position = 0x10001000,
                                                              .hold = 0x10002000,
                                                              .clearedOuter = 0x10003000,
                                                              .clearedInner = 0x10004000};

  static platform::SimulatorAddress at(std::uint32_t offset) { return kModuleBase + offset; }

  // Starts a simulator whose every object exists; the record object is all zero.
  static void start(platform::FakeSimulatorProcesses& simulator,
                    platform::SimulatorProcessId processId = 4711) {
    namespace layout = simulator_layout;
    simulator.startSimulator(processId, kModuleBase);
    layout::layOutObjects(
        kModuleBase, kObjects,
        [&](platform::SimulatorAddress address, std::uint32_t value) {
          simulator.setValue(address, value);
        },
        [&](platform::SimulatorAddress address, std::uint32_t size) {
          simulator.mapZeros(address, size);
        });
    simulator.mapZeros(at(layout::kCollisionByte1),
                       layout::kPinnedOffByte - layout::kCollisionByte1 + 1);
    for (auto optionByte : {layout::kCollisionByte1, layout::kCollisionByte2,
                            layout::kPinnedOnByte1, layout::kPinnedOnByte2})
      simulator.setValue(at(optionByte), std::uint8_t{1});
    simulator.setValue(at(layout::kPauseFlag), std::uint32_t{0});
  }

  // Each value at its field of the record object, at the field's width (value 14, a float to
  // Kandrel, as a double).
  static void setRecord(platform::FakeSimulatorProcesses& simulator, const RecordValues& values,
                        platform::SimulatorAddress object = kObjects.record) {
    using simulator_layout::FieldType;
    for (std::size_t index = 0; index < values.size(); ++index) {
      const auto [offset, type] = simulator_layout::kRecordFields[index];
      const auto address = object + offset;
      if (type == FieldType::integer)
        simulator.setValue(address, std::get<std::int32_t>(values[index]));
      else if (type == FieldType::single)
        simulator.setValue(address, std::get<float>(values[index]));
      else
        simulator.setValue(address, static_cast<double>(std::get<float>(values[index])));
    }
  }

  static RecordValues recordIn(const platform::FakeSimulatorProcesses& simulator,
                               platform::SimulatorAddress object = kObjects.record) {
    using simulator_layout::FieldType;
    RecordValues values{};
    for (std::size_t index = 0; index < values.size(); ++index) {
      const auto [offset, type] = simulator_layout::kRecordFields[index];
      const auto address = object + offset;
      if (type == FieldType::integer)
        values[index] = *simulator.valueAt<std::int32_t>(address);
      else if (type == FieldType::single)
        values[index] = *simulator.valueAt<float>(address);
      else
        values[index] = static_cast<float>(*simulator.valueAt<double>(address));
    }
    return values;
  }

  static void setPosition(platform::FakeSimulatorProcesses& simulator, std::int32_t tile, float x,
                          float y) {
    simulator.setValue(kObjects.position + simulator_layout::kTileField, tile);
    simulator.setValue(kObjects.position + simulator_layout::kPositionXField, x);
    simulator.setValue(kObjects.position + simulator_layout::kPositionYField, y);
  }
};

// A record whose 15 values are base, base + 1, ... (floats for values 9 and 14).
inline RecordValues recordCounting(std::int32_t base) {
  RecordValues values{};
  for (std::size_t index = 0; index < values.size(); ++index) {
    const std::int32_t value = base + static_cast<std::int32_t>(index);
    if (simulator_layout::kRecordFields[index].type != simulator_layout::FieldType::integer)
      values[index] = static_cast<float>(value) + 0.25f;
    else
      values[index] = value;
  }
  return values;
}

}  // namespace kandrel::testing
