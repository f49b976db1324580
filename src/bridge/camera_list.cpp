/*
 * Turns the lines of the camera list into SpeedCamera objects. Loading reads the lines and hands
 * them to the parser, which changes the decimal signs first, then looks for record headers and has
 * each record checked and built. The first bad record ends the loop, and the cameras read before
 * it are kept.
 */
#include "bridge/camera_list.h"

#include <algorithm>

#include "common/exchange/exchange_files.h"
#include "common/number_text.h"
#include "common/plain_lines.h"

namespace kandrel {
namespace {

constexpr std::string_view kRecordHeader = "[blitzer]";
constexpr std::size_t kRecordLines = 8;

std::optional<SpeedCamera> readRecord(const std::vector<std::string>& lines, std::size_t header) {
  // The difference counts the header itself: a header at index 3 needs 12 lines, since 12 - 3 = 9
  // passes while 11 - 3 = 8 does not.
  if (lines.size() - header <= kRecordLines) return std::nullopt;
  const auto line = [&](std::size_t afterHeader) -> const std::string& {
    return lines[header + afterHeader];
  };
  const auto tile = parseWholeNumber(line(1));
  const auto speedLimit = parseWholeNumber(line(7));
  const auto cameraNumber = parseWholeNumber(line(8));
  if (!tile || !speedLimit || !cameraNumber) return std::nullopt;
  return SpeedCamera(*tile, ParseFloatTolerant(line(2)), ParseFloatTolerant(line(3)),
                     ParseFloatTolerant(line(5)), ParseFloatTolerant(line(6)), *speedLimit,
                     *cameraNumber);
}

}  // namespace

CameraList parseCameraList(std::vector<std::string> lines) {
  for (std::string& line : lines) std::replace(line.begin(), line.end(), '.', ',');
  CameraList list;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (lines[index] != kRecordHeader) continue;
    auto camera = readRecord(lines, index);
    if (!camera) {
      list.badRecordLine = index;
      break;
    }
    list.cameras.push_back(*camera);
  }
  return list;
}

CameraList loadCameraList(const std::filesystem::path& programDir) {
  auto lines = readPlainLines(exchange::exchangePath(programDir, exchange::kCameraListFile));
  if (!lines) return {};
  return parseCameraList(std::move(*lines));
}

}  // namespace kandrel
