#include "simulator_image.h"

#include "platform/win32/windows_api.h"

#include <cstdint>
#include <cstring>

#include "memory_map.h"

namespace simulator_stand_in {
namespace {

// Zeroed memory in the image, large enough to reach past the highest offset of the map wherever
// the linker puts it after the code. Its size makes the image span the simulator's address range.
constexpr std::size_t kAreaSize = 0x800000;
alignas(4096) unsigned char area[kAreaSize];

}  // namespace

bool SimulatorImage::layOut(std::string& problem) {
  const auto imageBase = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  if (imageBase > 0xFFFFFFFFu - kLastUsedOffset) {
    problem = "the image lies above 4 GiB; link it with a low fixed image base";
    return false;
  }
  base_ = static_cast<std::uint32_t>(imageBase);
  const auto areaStart = reinterpret_cast<std::uintptr_t>(area);
  if (areaStart > imageBase + kHoldPointer || areaStart + kAreaSize < imageBase + kLastUsedOffset) {
    problem = "the zeroed area does not cover the memory map";
    return false;
  }

  layOutObjects(
      base_, kObjects.offsetBy(base_),
      [this](std::uint32_t address, std::uint32_t value) { set(address - base_, value); },
      [this](std::uint32_t address, std::uint32_t size) {
        std::memset(at(address - base_), 0, size);
      });
  return true;
}

unsigned char* SimulatorImage::at(std::uint32_t offset) const {
  return reinterpret_cast<unsigned char*>(static_cast<std::uintptr_t>(base_) + offset);
}

}  // namespace simulator_stand_in
