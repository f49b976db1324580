#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "bridge/simulator_memory_map.h"
#include "common/exchange/exchange_files.h"
#include "state/reader_values.h"

// The simulator's driver record: fifteen counters and figures about the driver's work, numbered
// 0 to 14 (value 0 counts completed tours). The simulator loses it on a restart, so the reader
// keeps its own copy, saves it when the simulator goes and writes it back when it returns.
namespace kandrel::driver_record {

using RecordValues = std::array<RecordValue, kRecordValueCount>;
// The record object's fields +0x20 to +0x5F as they lie in the simulator's memory.
using FieldBytes = std::array<std::byte, memory_map::kRecordFieldsSize>;

inline constexpr int kCompletedTours = 0;

// Values 0 to 9 only ever rise (counters a restarted simulator reports as 0); 10 to 14 follow
// the simulator.
constexpr bool isRaiseOnly(int index) { return index <= 9; }

// The starting record: whole numbers 0, and 0.0f for the two floats.
RecordValues zeroRecord();

// Reads the 15 values out of the record object's fields (value 14, a 64-bit float in the
// simulator, becomes the nearest 32-bit float).
RecordValues decodeFields(std::span<const std::byte, memory_map::kRecordFieldsSize> fields);
// The record object's fields holding the values, at full width (value 14 as a 64-bit float).
FieldBytes encodeFields(const RecordValues& values);

exchange::DriverRecordValues toSaveValues(const RecordValues& values);
RecordValues fromSaveValues(const exchange::DriverRecordValues& saved);

}  // namespace kandrel::driver_record
