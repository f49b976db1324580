/*
 * Turns one line of text into reads or writes of the simulator's memory image and gives back a
 * one-line answer. runCommand takes the first word as the command and parses the rest from the
 * same stream. Each address is a layout offset added to the module base or to the start of an
 * object. Arguments are parsed in full before the first write, so a refused command leaves the
 * image as it was.
 */
#include "commands.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <utility>

namespace simulator_stand_in {
namespace {

namespace map = simulator_layout;

// Shared by "option", which looks names up here, and "show", which prints them in this order. The
// offsets count from the module base.
constexpr std::array<std::pair<std::string_view, SimulatorAddress>, 5> kOptionBytes{{
    {"collision1", map::kCollisionByte1},
    {"collision2", map::kCollisionByte2},
    {"pinnedOn1", map::kPinnedOnByte1},
    {"pinnedOn2", map::kPinnedOnByte2},
    {"pinnedOff", map::kPinnedOffByte},
}};

// The index is not checked and must be below the size of kRecordFields.
SimulatorAddress recordField(const SimulatorImage& image, std::size_t index) {
  return image.recordObject() + map::kRecordFields[index].offset;
}

// Nine significant digits are enough to bring a float back unchanged; a double may lose digits.
// Whole values print without a point, so 3.0 becomes "3".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// Reads all values before writing the first, so too few numbers or a bad one changes nothing.
// Numbers beyond the last field are ignored.
bool setRecord(const SimulatorImage& image, std::istringstream& arguments) {
  std::array<double, map::kRecordFields.size()> values{};
  for (double& value : values)
    if (!(arguments >> value)) return false;
  for (std::size_t index = 0; index < values.size(); ++index) {
    // The cast picks the type and so the number of bytes written; a wrong one would spill into the
    // next field or leave part of this one stale. Whole-number fields drop the fraction, so 7.9 is
    // stored as 7.
    const map::FieldType type = map::kRecordFields[index].type;
    if (type == map::FieldType::single)
      image.write(recordField(image, index), static_cast<float>(values[index]));
    else if (type == map::FieldType::double_)
      image.write(recordField(image, index), values[index]);
    else
      image.write(recordField(image, index), static_cast<std::int32_t>(values[index]));
  }
  return true;
}

// Keeps the field order that setRecord reads, but with commas in place of spaces.
std::string recordText(const SimulatorImage& image) {
  std::string text;
  for (std::size_t index = 0; index < map::kRecordFields.size(); ++index) {
    if (index > 0) text += ',';
    const SimulatorAddress field = recordField(image, index);
    const map::FieldType type = map::kRecordFields[index].type;
    if (type == map::FieldType::single)
      text += number(image.read<float>(field));
    else if (type == map::FieldType::double_)
      text += number(image.read<double>(field));
    else
      text += std::to_string(image.read<std::int32_t>(field));
  }
  return text;
}

std::string show(const SimulatorImage& image) {
  // to_string makes the byte a number; appended directly to a string it would become a character.
  const auto byteAt = [&](SimulatorAddress address) {
    return std::to_string(image.read<std::uint8_t>(address));
  };
  std::string text = "record=" + recordText(image);
  text +=
      " tile=" + std::to_string(image.read<std::int32_t>(image.positionObject() + map::kTileField));
  text += " x=" + number(image.read<float>(image.positionObject() + map::kPositionXField));
  text += " y=" + number(image.read<float>(image.positionObject() + map::kPositionYField));
  for (const auto& [name, offset] : kOptionBytes)
    text += " " + std::string(name) + "=" + byteAt(image.moduleBase() + offset);
  text += " pause=" + byteAt(image.moduleBase() + map::kPauseFlag);
  text += " hold=" + byteAt(image.holdByte());
  text += " cleared=" + byteAt(image.clearedByte());
  return text;
}

}  // namespace

std::string runCommand(const SimulatorImage& image, const std::string& line) {
  std::istringstream arguments(line);
  std::string command;
  arguments >> command;
  if (command == "show") return show(image);
  if (command == "record")
    return setRecord(image, arguments) ? "ok" : "error: record needs 15 numbers";
  if (command == "tours") {
    std::int32_t tours = 0;
    if (!(arguments >> tours)) return "error: tours needs a whole number";
    // Writes field 0 alone and leaves the rest of the driver record as it is.
    image.write(recordField(image, 0), tours);
    return "ok";
  }
  if (command == "position") {
    std::int32_t tile = 0;
    float x = 0, y = 0;
    if (!(arguments >> tile >> x >> y)) return "error: position needs TILE X Y";
    image.write(image.positionObject() + map::kTileField, tile);
    image.write(image.positionObject() + map::kPositionXField, x);
    image.write(image.positionObject() + map::kPositionYField, y);
    return "ok";
  }
  // "pause" writes a byte in the image, while "recordobject" switches the pointer to the driver
  // record and leaves the record's values alone.
  if (command == "pause" || command == "recordobject") {
    int flag = 0;
    if (!(arguments >> flag) || (flag != 0 && flag != 1))
      return "error: " + command + " needs 0 or 1";
    if (command == "pause")
      image.write(image.moduleBase() + map::kPauseFlag, static_cast<std::uint8_t>(flag));
    else
      image.setRecordObjectPresent(flag == 1);
    return "ok";
  }
  if (command == "option") {
    std::string name;
    // Read as an int, because a stream would take an 8-bit type as a character and turn "1" into
    // 49. The range check then makes the cast to a byte exact.
    int value = 0;
    if (!(arguments >> name >> value) || value < 0 || value > 255)
      return "error: option needs NAME VALUE";
    for (const auto& [optionName, offset] : kOptionBytes) {
      if (name != optionName) continue;
      image.write(image.moduleBase() + offset, static_cast<std::uint8_t>(value));
      return "ok";
    }
    // Reached when the loop found no entry of that name.
    return "error: no option " + name;
  }
  return "error: unknown command " + command;
}

}  // namespace simulator_stand_in
