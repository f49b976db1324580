#pragma once

#include <cstdint>

#include "bridge/simulator_layout.h"

// The simulator's locations as the tests know them (tests/bridge/simulator_layout.h), and where
// this stand-in puts the objects their pointers lead to.
namespace simulator_stand_in {

using namespace simulator_layout;

// This stand-in's own choice: past the locations above and inside its image.
inline constexpr std::uint32_t kRecordObject = 0x470000;
inline constexpr std::uint32_t kPositionObject = 0x471000;
inline constexpr std::uint32_t kHoldObject = 0x472000;
inline constexpr std::uint32_t kClearedChainFirstObject = 0x473000;
inline constexpr std::uint32_t kClearedChainSecondObject = 0x474000;
inline constexpr std::uint32_t kLastUsedOffset = 0x475000;

}  // namespace simulator_stand_in
