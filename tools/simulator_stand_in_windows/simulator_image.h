#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// The simulator's memory inside this program's own image: offset X of the memory map lives at
// image base + X, as in the real executable.
namespace simulator_stand_in {

class SimulatorImage {
 public:
  // Checks that the image reaches every offset of the map and links the objects the pointers
  // lead to. False (with the reason) when the program was not linked as the map needs.
  bool layOut(std::string& problem);

  std::uint32_t base() const { return base_; }

  template <typename Value>
  Value get(std::uint32_t offset) const {
    Value value;
    std::memcpy(&value, at(offset), sizeof value);
    return value;
  }
  template <typename Value>
  void set(std::uint32_t offset, Value value) {
    std::memcpy(at(offset), &value, sizeof value);
  }

  // The 32-bit address the simulator itself would store to point at the offset.
  std::uint32_t addressOf(std::uint32_t offset) const { return base_ + offset; }
  // Follows a stored 32-bit pointer: the offset it leads to.
  std::uint32_t follow(std::uint32_t pointerOffset) const {
    return get<std::uint32_t>(pointerOffset) - base_;
  }

 private:
  unsigned char* at(std::uint32_t offset) const;

  std::uint32_t base_ = 0;
};

}  // namespace simulator_stand_in
