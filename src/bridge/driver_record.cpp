/*
 * Converts the driver record between three forms: the simulator's field bytes, the typed values
 * the reader holds, and the doubles of the save file. The typed values sit in the middle, so each
 * form is reached through them. Both byte directions share one offset lookup and the same choice
 * of type per index, which must stay in step.
 */
#include "bridge/driver_record.h"

#include <cstring>

namespace kandrel::driver_record {
namespace {

constexpr int kRecordFloat = 9;
constexpr int kRecordDouble = 14;

// The map's offsets count from the start of the record object, the buffers from its first copied
// field: value 8 at 0x58 lies at 0x58 - 0x20 = 0x38 in the buffer.
std::size_t fieldIndex(int index) {
  return memory_map::kRecordFieldOffsets[static_cast<std::size_t>(index)] -
         memory_map::kRecordFieldsStart;
}

template <class Value>
Value fieldAt(std::span<const std::byte, memory_map::kRecordFieldsSize> fields, int index) {
  Value value;
  std::memcpy(&value, fields.data() + fieldIndex(index), sizeof(Value));
  return value;
}

template <class Value>
void putField(FieldBytes& fields, int index, Value value) {
  std::memcpy(fields.data() + fieldIndex(index), &value, sizeof(Value));
}

}  // namespace

// Each value must start in its right variant alternative, because encodeFields takes it out with
// std::get, which throws on the other type.
RecordValues zeroRecord() {
  RecordValues values;
  for (int index = 0; index < kRecordValueCount; ++index) {
    const bool isFloat = exchange::isFloatRecordValue(static_cast<std::size_t>(index));
    values[static_cast<std::size_t>(index)] =
        isFloat ? RecordValue{0.0f} : RecordValue{std::int32_t{0}};
  }
  return values;
}

RecordValues decodeFields(std::span<const std::byte, memory_map::kRecordFieldsSize> fields) {
  RecordValues values;
  for (int index = 0; index < kRecordValueCount; ++index) {
    RecordValue& value = values[static_cast<std::size_t>(index)];
    if (index == kRecordFloat)
      value = fieldAt<float>(fields, index);
    else if (index == kRecordDouble)
      value = static_cast<float>(fieldAt<double>(fields, index));
    else
      value = fieldAt<std::int32_t>(fields, index);
  }
  return values;
}

FieldBytes encodeFields(const RecordValues& values) {
  // No byte keeps this initial zero: 14 values of 4 bytes and one of 8 fill all 64.
  FieldBytes fields{};
  for (int index = 0; index < kRecordValueCount; ++index) {
    const RecordValue& value = values[static_cast<std::size_t>(index)];
    if (index == kRecordFloat)
      putField(fields, index, std::get<float>(value));
    else if (index == kRecordDouble)
      putField(fields, index, static_cast<double>(std::get<float>(value)));
    else
      putField(fields, index, std::get<std::int32_t>(value));
  }
  return fields;
}

// A double holds every 32-bit integer and every float exactly, so saving loses no digits.
exchange::DriverRecordValues toSaveValues(const RecordValues& values) {
  exchange::DriverRecordValues saved{};
  for (std::size_t index = 0; index < saved.size(); ++index)
    saved[index] = std::visit([](auto value) { return static_cast<double>(value); }, values[index]);
  return saved;
}

RecordValues fromSaveValues(const exchange::DriverRecordValues& saved) {
  RecordValues values;
  for (std::size_t index = 0; index < saved.size(); ++index) {
    values[index] = exchange::isFloatRecordValue(index)
                        ? RecordValue{static_cast<float>(saved[index])}
                        : RecordValue{static_cast<std::int32_t>(saved[index])};
  }
  return values;
}

}  // namespace kandrel::driver_record
