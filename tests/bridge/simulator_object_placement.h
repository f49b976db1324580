#pragma once

#include <cstdint>

#include "bridge/simulator_layout.h"

// How a stand-in of the simulator (the platform fake, tools/simulator_stand_in,
// tools/simulator_stand_in_windows) builds the objects its pointers lead to. Each one picks where
// they lie in its own memory; laying them out is the same everywhere, so it is written once here.
namespace simulator_layout {

// Where the objects lie: simulator addresses, or offsets from the module base until offsetBy()
// moves them there.
struct ObjectPlacement {
  std::uint32_t record;
  std::uint32_t position;
  std::uint32_t hold;  // the hold byte itself
  std::uint32_t clearedOuter;
  std::uint32_t clearedInner;

  constexpr std::uint32_t clearedByte() const { return clearedInner + kClearedChainSecondField; }
  constexpr ObjectPlacement offsetBy(std::uint32_t base) const {
    return {record + base, position + base, hold + base, clearedOuter + base, clearedInner + base};
  }
};

// Zeroes each object and stores the pointers that lead to it: at the module base + their offsets,
// and the cleared chain's second pointer in its first object. The two callables write the
// simulator's memory at simulator addresses: writeWord(address, std::uint32_t value) and
// zero(address, std::uint32_t size).
template <class WriteWord, class Zero>
void layOutObjects(std::uint32_t moduleBase, const ObjectPlacement& objects, WriteWord writeWord,
                   Zero zero) {
  zero(objects.record, kRecordObjectSize);
  zero(objects.position, kPositionObjectSize);
  zero(objects.hold, 1u);
  zero(objects.clearedOuter, kClearedChainFirstField + 4);
  zero(objects.clearedInner, kClearedChainSecondField + 1);
  writeWord(moduleBase + kDriverRecordPointer, objects.record);
  writeWord(moduleBase + kPositionPointer, objects.position);
  writeWord(moduleBase + kHoldPointer, objects.hold);
  writeWord(moduleBase + kClearedChainStart, objects.clearedOuter);
  writeWord(objects.clearedOuter + kClearedChainFirstField, objects.clearedInner);
}

}  // namespace simulator_layout
