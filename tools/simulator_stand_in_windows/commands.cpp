/*
 * Turns one text line into a reply, reading or changing the simulator image on the way. The first
 * word picks the command, and the helpers take their arguments from the same stream, so the order
 * of extraction is the order of the words on the line. Reads of the record go through the pointer
 * stored in the image, while writes go straight to the object's fixed offset. Bad arguments come
 * back as an "error" reply and leave the image as it was.
 */
#include "commands.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>

#include "memory_map.h"

namespace simulator_stand_in {
namespace {

std::optional<RecordField> recordField(std::istream& in) {
  std::size_t index = 0;
  if (!(in >> index) || index >= kRecordFields.size()) return std::nullopt;
  return kRecordFields[index];
}

// Offsets outside the map's own range are refused, so a typo cannot write past the image.
std::optional<std::uint32_t> mapOffset(std::istream& in) {
  std::uint32_t offset = 0;
  // The stream goes back to decimal because the value after the offset is read from it too: "byte
  // 1A 26" means offset 26 and value 26.
  if (!(in >> std::hex >> offset >> std::dec) || offset >= kLastUsedOffset) return std::nullopt;
  return offset;
}

std::string formatted(const char* format, auto value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The caller must have checked that the record pointer is not 0, since it is followed here
// unchecked.
std::string recordValueText(const SimulatorImage& image, const RecordField& field) {
  const std::uint32_t at = image.follow(kDriverRecordPointer) + field.offset;
  switch (field.type) {
    case FieldType::integer:
      return std::to_string(image.get<std::int32_t>(at));
    case FieldType::single:
      // Nine significant digits for a float and 17 for a double are enough to get the same value
      // back from the text.
      return formatted("%.9g", static_cast<double>(image.get<float>(at)));
    case FieldType::double_:
      return formatted("%.17g", image.get<double>(at));
  }
  return {};
}

bool setRecordValue(SimulatorImage& image, const RecordField& field, std::istream& in) {
  double value = 0;
  if (!(in >> value)) return false;
  // Bypasses the record pointer, so values can be set while the record object is absent and are
  // read once it is present.
  const std::uint32_t at = kObjects.record + field.offset;
  switch (field.type) {
    case FieldType::integer:
      // Drops the fraction: 2.9 is stored as 2.
      image.set(at, static_cast<std::int32_t>(value));
      break;
    case FieldType::single:
      image.set(at, static_cast<float>(value));
      break;
    case FieldType::double_:
      image.set(at, value);
      break;
  }
  return true;
}

CommandResult getCommand(const SimulatorImage& image, std::istream& in) {
  std::string what;
  in >> what;
  if (what == "record") {
    const auto field = recordField(in);
    if (!field) return {"error record index"};
    if (image.get<std::uint32_t>(kDriverRecordPointer) == 0) return {"error no record object"};
    return {recordValueText(image, *field)};
  }
  if (what == "byte") {
    const auto offset = mapOffset(in);
    if (!offset) return {"error offset"};
    return {std::to_string(image.get<std::uint8_t>(*offset))};
  }
  if (what == "hold") return {std::to_string(image.get<std::uint8_t>(image.follow(kHoldPointer)))};
  if (what == "cleared") {
    // Two pointers deep: the first leads to an object whose field holds the second.
    const std::uint32_t second =
        image.follow(image.follow(kClearedChainStart) + kClearedChainFirstField);
    return {std::to_string(image.get<std::uint8_t>(second + kClearedChainSecondField))};
  }
  return {"error unknown value"};
}

}  // namespace

CommandResult runCommand(SimulatorImage& image, std::string_view line) {
  std::istringstream in{std::string(line)};
  std::string command;
  in >> command;
  if (command == "quit") return {"ok", AfterCommand::quit};
  if (command == "get") return getCommand(image, in);
  if (command == "record") {
    const auto field = recordField(in);
    if (!field || !setRecordValue(image, *field, in)) return {"error record"};
    return {"ok"};
  }
  if (command == "record-object") {
    std::string state;
    in >> state;
    if (state != "present" && state != "absent") return {"error record-object"};
    // Only the pointer changes; the record's values stay in place.
    image.set(kDriverRecordPointer, state == "present" ? image.addressOf(kObjects.record) : 0u);
    return {"ok"};
  }
  if (command == "position") {
    std::int32_t tile = 0;
    float x = 0;
    float y = 0;
    // All three numbers are parsed before the first write, so a bad line cannot leave half a
    // position.
    if (!(in >> tile >> x >> y)) return {"error position"};
    image.set(kObjects.position + kTileField, tile);
    image.set(kObjects.position + kPositionXField, x);
    image.set(kObjects.position + kPositionYField, y);
    return {"ok"};
  }
  if (command == "byte") {
    const auto offset = mapOffset(in);
    // Read as unsigned because extraction into a uint8_t would take a single character, "7" giving
    // 55.
    unsigned value = 0;
    if (!offset || !(in >> value) || value > 0xFF) return {"error byte"};
    image.set(*offset, static_cast<std::uint8_t>(value));
    return {"ok"};
  }
  return {"error unknown command"};
}

}  // namespace simulator_stand_in
