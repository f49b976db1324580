/*
 * Lets this program's own memory pass for the simulator's: the start of the program's image serves
 * as module base, and a large static block covers the addresses the map uses. layOut has to come
 * first, since it checks that the block really lies there and then sets up pointers and objects.
 * After that, read and write copy values at plain addresses, which they do not check.
 */
#include "simulator_image.h"

#include <cstring>

#include "bridge/simulator_object_placement.h"

// Start of this program's image, provided by the GNU linker.
extern "C" const char __executable_start;  // NOLINT: linker symbol

namespace simulator_stand_in {
namespace {

namespace map = simulator_layout;

// Large enough to hold every layout offset (up to 0x46281C) from the image base, whatever the
// size of the code in front of it, and the objects behind them.
constexpr std::size_t kBlockSize = 0x600000;
// Static storage starts out as zeros, so locations nobody has written read as 0.
alignas(4096) std::byte memoryBlock[kBlockSize];  // the simulator's memory; written by Kandrel

// Objects the pointers lead to, at offsets from the module base behind the last map location.
constexpr map::ObjectPlacement kObjects{.record = 0x500000,
                                        .position = 0x500100,
                                        .hold = 0x500200,
                                        .clearedOuter = 0x500400,
                                        .clearedInner = 0x500800};
// 0x500A00, which allows 0x200 bytes for the last object and stays below the block size.
constexpr std::uint32_t kLastUsedOffset = kObjects.clearedInner + 0x200;

std::uintptr_t addressOf(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

}  // namespace

// Copies bytes instead of dereferencing a cast pointer, so the address needs no alignment and no
// object of that type has to live there.
template <class Value>
Value SimulatorImage::read(SimulatorAddress address) const {
  Value value;
  std::memcpy(&value, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)),
              sizeof(Value));
  return value;
}

// Can be const because it changes the static block, not the SimulatorImage object; copies of an
// image thus work on the same memory.
template <class Value>
void SimulatorImage::write(SimulatorAddress address, Value value) const {
  std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), &value, sizeof(Value));
}

// The template bodies are in this source file, so other files can link just the types listed here.
// A new value type needs its own pair of lines.
template std::uint8_t SimulatorImage::read<std::uint8_t>(SimulatorAddress) const;
template std::int32_t SimulatorImage::read<std::int32_t>(SimulatorAddress) const;
template std::uint32_t SimulatorImage::read<std::uint32_t>(SimulatorAddress) const;
template float SimulatorImage::read<float>(SimulatorAddress) const;
template double SimulatorImage::read<double>(SimulatorAddress) const;
template void SimulatorImage::write<std::uint8_t>(SimulatorAddress, std::uint8_t) const;
template void SimulatorImage::write<std::int32_t>(SimulatorAddress, std::int32_t) const;
template void SimulatorImage::write<std::uint32_t>(SimulatorAddress, std::uint32_t) const;
template void SimulatorImage::write<float>(SimulatorAddress, float) const;
template void SimulatorImage::write<double>(SimulatorAddress, double) const;

std::optional<SimulatorImage> SimulatorImage::layOut() {
  const std::uintptr_t base = addressOf(&__executable_start);
  const std::uintptr_t blockStart = addressOf(memoryBlock);
  const std::uintptr_t blockEnd = blockStart + kBlockSize;
  // The block must begin no later than the hold pointer's place and reach past the last object.
  // With a base of 0x400000 it has to extend to at least 0x900A00.
  const bool covered = blockStart <= base + map::kHoldPointer && base + kLastUsedOffset <= blockEnd;
  // Addresses are kept in 32 bits, so a block ending higher is refused before the cast below could
  // cut the base short.
  if (!covered || blockEnd > 0xFFFFFFFFu) return std::nullopt;

  const SimulatorImage image(static_cast<SimulatorAddress>(base));
  // The first callback stores a 32-bit value, the second fills a range with zeros.
  map::layOutObjects(
      image.moduleBase(), kObjects.offsetBy(image.moduleBase()),
      [&](SimulatorAddress address, std::uint32_t value) { image.write(address, value); },
      [](SimulatorAddress address, std::uint32_t size) {
        std::memset(reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), 0, size);
      });
  for (const auto optionByte :
       {map::kCollisionByte1, map::kCollisionByte2, map::kPinnedOnByte1, map::kPinnedOnByte2})
    image.write(image.moduleBase() + optionByte, std::uint8_t{1});
  return image;
}

// Worked out from the base, not read from the pointer in the map, so the record can still be
// reached while that pointer is null.
SimulatorAddress SimulatorImage::recordObject() const { return moduleBase_ + kObjects.record; }
SimulatorAddress SimulatorImage::positionObject() const { return moduleBase_ + kObjects.position; }
SimulatorAddress SimulatorImage::holdByte() const { return moduleBase_ + kObjects.hold; }
SimulatorAddress SimulatorImage::clearedByte() const {
  return moduleBase_ + kObjects.clearedByte();
}

// Changes the pointer and not the object, so the record's values are there again once it is
// switched back on.
void SimulatorImage::setRecordObjectPresent(bool present) const {
  write(moduleBase_ + map::kDriverRecordPointer, present ? recordObject() : SimulatorAddress{0});
}

}  // namespace simulator_stand_in
