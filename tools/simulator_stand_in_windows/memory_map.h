#pragma once

#include <cstdint>

#include "bridge/simulator_layout.h"
#include "bridge/simulator_object_placement.h"

// The simulator's locations as the tests know them (tests/bridge/simulator_layout.h), and where
// this stand-in puts the objects their pointers lead to.
namespace simulator_stand_in {

using namespace simulator_layout;

// This stand-in's own choice, offsets from the image base: past the locations above and inside
// its image.
inline constexpr ObjectPlacement kObjects{.record = 0x470000,
                                          .position = 0x471000,
                                          .hold = 0x472000,
                                          .clearedOuter = 0x473000,
                                          .clearedInner = 0x474000};
inline constexpr std::uint32_t kLastUsedOffset = 0x475000;

}  // namespace simulator_stand_in
