#pragma once

#include <array>
#include <cstdint>

// Where the simulator build 2.3.004 keeps what Kandrel reads and writes, as the simulator's
// stand-ins (tools/simulator_stand_in, tools/simulator_stand_in_windows) and the tests lay it out:
// offsets from the load address of its executable; every pointer stored there is 32 bits wide.
//
// Written apart from the program's own map (src/bridge/simulator_memory_map.h) on purpose, and
// never derived from it: a location the program gets wrong then fails the tests instead of being
// copied into the stand-ins.
namespace simulator_layout {

// Pointers to the objects, at these offsets.
inline constexpr std::uint32_t kDriverRecordPointer = 0x4614F8;
inline constexpr std::uint32_t kPositionPointer = 0x461500;
inline constexpr std::uint32_t kHoldPointer = 0x459E30;  // leads straight to the hold byte
// The cleared byte: the pointer at kClearedChainStart, + kClearedChainFirstField holds a second
// pointer, + kClearedChainSecondField is the byte.
inline constexpr std::uint32_t kClearedChainStart = 0x461350;
inline constexpr std::uint32_t kClearedChainFirstField = 0x3CC;
inline constexpr std::uint32_t kClearedChainSecondField = 0x1DC;

// 1 while the simulator is paused: the lowest byte of a 32-bit word.
inline constexpr std::uint32_t kPauseFlag = 0x461718;

// Option bytes: the two AI collision switches, two kept on and one kept off during a ruled job.
inline constexpr std::uint32_t kCollisionByte1 = 0x462801;
inline constexpr std::uint32_t kPinnedOnByte1 = 0x462802;
inline constexpr std::uint32_t kPinnedOnByte2 = 0x462803;
inline constexpr std::uint32_t kCollisionByte2 = 0x462804;
inline constexpr std::uint32_t kPinnedOffByte = 0x462819;
inline constexpr std::array<std::uint32_t, 5> kOptionBytes = {
    kCollisionByte1, kPinnedOnByte1, kPinnedOnByte2, kCollisionByte2, kPinnedOffByte};

// Position object fields.
inline constexpr std::uint32_t kPositionXField = 0x04;  // float
inline constexpr std::uint32_t kPositionYField = 0x0C;  // float
inline constexpr std::uint32_t kTileField = 0x74;       // 32-bit integer
inline constexpr std::uint32_t kPositionObjectSize = 0x78;

enum class FieldType { integer, single, double_ };

struct RecordField {
  std::uint32_t offset;
  FieldType type;
};

// The driver record object's fields in record order (values 0 to 14; value 0 counts completed
// tours).
inline constexpr std::array<RecordField, 15> kRecordFields = {{
    {0x20, FieldType::integer},
    {0x24, FieldType::integer},
    {0x28, FieldType::integer},
    {0x2C, FieldType::integer},
    {0x30, FieldType::integer},
    {0x34, FieldType::integer},
    {0x38, FieldType::integer},
    {0x3C, FieldType::integer},
    {0x58, FieldType::integer},
    {0x5C, FieldType::single},
    {0x48, FieldType::integer},
    {0x54, FieldType::integer},
    {0x50, FieldType::integer},
    {0x4C, FieldType::integer},
    {0x40, FieldType::double_},
}};
inline constexpr std::uint32_t kRecordObjectSize = 0x60;

}  // namespace simulator_layout
