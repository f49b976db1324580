/*
 * Builds a small, consistent memory image of a running simulator inside the fake process table, so
 * that code following the real pointer offsets finds objects at known addresses. start() has to
 * come first: it registers the process and maps the objects that setRecord(), recordIn() and
 * setPosition() then fill or read. Records pass through the driver_record encoding in both
 * directions, and recordCounting() supplies recognisable values for them.
 */
#pragma once

#include <cstdint>

#include "bridge/driver_record.h"
#include "bridge/simulator_memory_map.h"
#include "platform/fake/fake_simulator_processes.h"

namespace kandrel::testing {

// Lays the simulator's memory map out in the fake: the pointers at their offsets from the module
// base, the objects they lead to, and option bytes and pause word as a running job leaves them.
struct FakeSimulatorLayout {
  static constexpr platform::SimulatorAddress kModuleBase = 0x00400000;
  static constexpr platform::SimulatorAddress kRecordObject = 0x10000000;
  static constexpr platform::SimulatorAddress kPositionObject = 0x10001000;
  static constexpr platform::SimulatorAddress kHoldObject = 0x10002000;
  static constexpr platform::SimulatorAddress kClearedOuterObject = 0x10003000;
  static constexpr platform::SimulatorAddress kClearedInnerObject = 0x10004000;
  // The end of a two-pointer chain: 0x10004000 + 0x1DC = 0x100041DC, inside the 0x1E0 bytes that
  // start() maps for the inner object.
  static constexpr platform::SimulatorAddress kClearedByte = kClearedInnerObject + 0x1DC;

  static platform::SimulatorAddress at(std::uint32_t offset) { return kModuleBase + offset; }

  // Starts a simulator whose every object exists; the record object is all zero.
  static void start(platform::FakeSimulatorProcesses& simulator, platform::SimulatorProcessId processId = 4711) {
    namespace map = memory_map;
    simulator.startSimulator(processId, kModuleBase);
    simulator.setValue(at(map::kRecordPointer), kRecordObject);
    simulator.mapZeros(kRecordObject, 0x60);
    simulator.setValue(at(map::kPositionPointer), kPositionObject);
    simulator.mapZeros(kPositionObject, 0x78);
    simulator.setValue(at(map::kHoldByte.startOffset), kHoldObject);
    // The hold pointer leads straight to the byte itself, so one mapped byte is enough.
    simulator.mapZeros(kHoldObject, 1);
    simulator.setValue(at(map::kClearedByte.startOffset), kClearedOuterObject);
    simulator.mapZeros(kClearedOuterObject, 0x3D0);
    // The second pointer of the chain fills the last four bytes of the outer object: 0x3CC + 4 =
    // 0x3D0, the size mapped above. Tests unmap just these four bytes to break the chain halfway.
    simulator.setValue(kClearedOuterObject + 0x3CC, kClearedInnerObject);
    simulator.mapZeros(kClearedInnerObject, 0x1E0);
    simulator.mapZeros(at(map::kOptionBytesStart), map::kOptionBytesSize);
    // These follow the zeroing of the whole block, which would otherwise wipe them. With the
    // remaining option bytes at 0, a pass of the job rules finds nothing to correct.
    for (auto optionByte : {map::kCollisionByte1, map::kCollisionByte2, map::kPinnedOnByte1, map::kPinnedOnByte2})
      simulator.setValue(at(optionByte), std::uint8_t{1});
    simulator.setValue(at(map::kPauseByte), std::uint32_t{0});
  }

  static void setRecord(platform::FakeSimulatorProcesses& simulator, const driver_record::RecordValues& values) {
    const auto fields = driver_record::encodeFields(values);
    simulator.setBytes(kRecordObject + memory_map::kRecordFieldsStart, {fields.begin(), fields.end()});
  }

  static driver_record::RecordValues recordIn(const platform::FakeSimulatorProcesses& simulator) {
    // Dereferenced below without a check, so the record object must be mapped, as it is after
    // start().
    const auto bytes = simulator.bytesAt(kRecordObject + memory_map::kRecordFieldsStart, memory_map::kRecordFieldsSize);
    driver_record::FieldBytes fields{};
    std::copy(bytes->begin(), bytes->end(), fields.begin());
    return driver_record::decodeFields(fields);
  }

  static void setPosition(platform::FakeSimulatorProcesses& simulator, std::int32_t tile, float x, float y) {
    simulator.setValue(kPositionObject + memory_map::kTileField, tile);
    simulator.setValue(kPositionObject + memory_map::kPositionXField, x);
    simulator.setValue(kPositionObject + memory_map::kPositionYField, y);
  }
};

// A record whose 15 values are base, base + 1, ... (floats for values 9 and 14).
inline driver_record::RecordValues recordCounting(std::int32_t base) {
  // The zero record supplies the type each slot must hold; the loop keeps that type and replaces
  // only the number.
  driver_record::RecordValues values = driver_record::zeroRecord();
  for (std::size_t index = 0; index < values.size(); ++index) {
    const std::int32_t value = base + static_cast<std::int32_t>(index);
    // With base 100, index 3 becomes 103 if it is an integer slot and 103.25 if it is a float
    // slot. The quarter is exact in binary and would be lost if a float were handled as an
    // integer.
    if (std::holds_alternative<float>(values[index]))
      values[index] = static_cast<float>(value) + 0.25f;
    else
      values[index] = value;
  }
  return values;
}

}  // namespace kandrel::testing
