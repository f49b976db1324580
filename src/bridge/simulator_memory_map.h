#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/simulator_process.h"

// Where the values live in the memory of the one simulator build Kandrel was made for
// ("OMSI 2.3.004"). Locations are offsets from the load address of the simulator's main module;
// nothing checks the build, so on another build every location here is meaningless.
namespace kandrel::memory_map {

using platform::SimulatorAddress;

// A location reached through pointers: read the 32-bit pointer at module base + startOffset and
// add the first field offset; for every further field offset, read the pointer stored there and
// add the offset. The result is the address of the value.
struct PointerChain {
  SimulatorAddress startOffset;
  std::span<const std::uint32_t> fieldOffsets;
};

// Driver record object: its pointer, and the span of its fields +0x20 to +0x5F, which the 15
// record values cover without a gap (see kRecordFieldOffsets).
inline constexpr SimulatorAddress kRecordPointer = 0x4614F8;
inline constexpr std::uint32_t kRecordFieldsStart = 0x20;
inline constexpr std::size_t kRecordFieldsSize = 0x40;
// Field offsets of record values 0 to 14. Value 9 is a 32-bit float, value 14 a 64-bit float,
// all others 32-bit integers.
inline constexpr std::array<std::uint32_t, 15> kRecordFieldOffsets{
    0x20, 0x24, 0x28, 0x2C, 0x30, 0x34, 0x38, 0x3C, 0x58, 0x5C, 0x48, 0x54, 0x50, 0x4C, 0x40};

// Bus position object: its pointer and the fields +0x04 (X, float), +0x0C (Y, float) and +0x74
// (map tile, 32-bit integer), read together as the span +0x04 to +0x77.
inline constexpr SimulatorAddress kPositionPointer = 0x461500;
inline constexpr std::uint32_t kPositionFieldsStart = 0x04;
inline constexpr std::size_t kPositionFieldsSize = 0x74;
inline constexpr std::uint32_t kPositionXField = 0x04;
inline constexpr std::uint32_t kPositionYField = 0x0C;
inline constexpr std::uint32_t kTileField = 0x74;

// Option bytes, read together as the span 0x462801 to 0x462819.
inline constexpr SimulatorAddress kOptionBytesStart = 0x462801;
inline constexpr std::size_t kOptionBytesSize = 0x19;
inline constexpr SimulatorAddress kCollisionByte1 = 0x462801;
inline constexpr SimulatorAddress kPinnedOnByte1 = 0x462802;
inline constexpr SimulatorAddress kPinnedOnByte2 = 0x462803;
inline constexpr SimulatorAddress kCollisionByte2 = 0x462804;
inline constexpr SimulatorAddress kPinnedOffByte = 0x462819;

// 1 while the simulator is paused; read as 4 bytes, of which the lowest is the flag.
inline constexpr SimulatorAddress kPauseByte = 0x461718;

inline constexpr std::array<std::uint32_t, 1> kHoldByteOffsets{0};
inline constexpr PointerChain kHoldByte{0x459E30, kHoldByteOffsets};

inline constexpr std::array<std::uint32_t, 2> kClearedByteOffsets{0x3CC, 0x1DC};
inline constexpr PointerChain kClearedByte{0x461350, kClearedByteOffsets};

}  // namespace kandrel::memory_map
