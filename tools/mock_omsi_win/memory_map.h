#pragma once

#include <array>
#include <cstdint>

// Where the simulator build 2.3.004 keeps the values Kandrel reads and writes, as offsets from
// the load address of its executable. Every pointer stored there is 32 bits wide.
namespace mock_omsi {

inline constexpr std::uint32_t kDriverRecordPointer = 0x4614F8;
inline constexpr std::uint32_t kPositionPointer = 0x461500;
inline constexpr std::uint32_t kPauseFlag = 0x461718;
inline constexpr std::uint32_t kHoldPointer = 0x459E30;
inline constexpr std::uint32_t kClearedChainStart = 0x461350;
inline constexpr std::uint32_t kClearedChainFirstField = 0x3CC;
inline constexpr std::uint32_t kClearedChainSecondField = 0x1DC;
inline constexpr std::array<std::uint32_t, 5> kOptionBytes = {0x462801, 0x462802, 0x462803, 0x462804,
                                                              0x462819};

// Position object fields.
inline constexpr std::uint32_t kTileField = 0x74;
inline constexpr std::uint32_t kPositionXField = 0x04;
inline constexpr std::uint32_t kPositionYField = 0x0C;

enum class FieldType { integer, single, double_ };

struct RecordField {
  std::uint32_t offset;
  FieldType type;
};

// The driver record's fields in record order (values 0 to 14).
inline constexpr std::array<RecordField, 15> kRecordFields = {{
    {0x20, FieldType::integer}, {0x24, FieldType::integer}, {0x28, FieldType::integer},
    {0x2C, FieldType::integer}, {0x30, FieldType::integer}, {0x34, FieldType::integer},
    {0x38, FieldType::integer}, {0x3C, FieldType::integer}, {0x58, FieldType::integer},
    {0x5C, FieldType::single},  {0x48, FieldType::integer}, {0x54, FieldType::integer},
    {0x50, FieldType::integer}, {0x4C, FieldType::integer}, {0x40, FieldType::double_},
}};

// Where this stand-in puts the objects the pointers lead to: its own choice, past the locations
// above and inside its image.
inline constexpr std::uint32_t kRecordObject = 0x470000;
inline constexpr std::uint32_t kPositionObject = 0x471000;
inline constexpr std::uint32_t kHoldObject = 0x472000;
inline constexpr std::uint32_t kClearedChainFirstObject = 0x473000;
inline constexpr std::uint32_t kClearedChainSecondObject = 0x474000;
inline constexpr std::uint32_t kLastUsedOffset = 0x475000;

}  // namespace mock_omsi
