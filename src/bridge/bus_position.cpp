/*
 * Fetches the position fields from the simulator in one read and decodes tile, x and y from that
 * block. A failed read returns before the first setter, so the earlier values stay.
 */
#include "bridge/bus_position.h"

#include <array>
#include <cstring>

namespace kandrel {
namespace {

namespace map = memory_map;
using PositionFields = std::array<std::byte, map::kPositionFieldsSize>;

template <class Value>
Value fieldAt(const PositionFields& fields, std::uint32_t offset) {
  Value value;
  // Offsets count from the start of the position object, but the block begins at
  // kPositionFieldsStart, hence the subtraction; memcpy works for fields at any alignment.
  std::memcpy(&value, fields.data() + (offset - map::kPositionFieldsStart), sizeof(Value));
  return value;
}

}  // namespace

void readBusPosition(SimulatorLink& link, LockedReaderValues& values) {
  const auto position = link.objectAt(map::kPositionPointer);
  if (!position) return;
  PositionFields fields{};
  if (!link.read(*position + map::kPositionFieldsStart, fields)) return;
  values.setTile(fieldAt<std::int32_t>(fields, map::kTileField));
  values.setPositionX(fieldAt<float>(fields, map::kPositionXField));
  values.setPositionY(fieldAt<float>(fields, map::kPositionYField));
}

}  // namespace kandrel
