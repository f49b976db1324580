#pragma once

#include <array>

#include "store/slots.h"

namespace kandrel {

// The plugin's eight status flags (its fields 8 to 15); the remote summary shows whether any is
// set.
inline constexpr std::array<FlagId, 8> kStatusFlags{
    slot::statusFlag1, slot::statusFlag2, slot::statusFlag3, slot::statusFlag4,
    slot::statusFlag5, slot::statusFlag6, slot::statusFlag7, slot::statusFlag8};

}  // namespace kandrel
