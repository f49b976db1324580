#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridge/speed_camera.h"

namespace kandrel {

// The cameras of "blitzer.cfg" in file order. A record is a line "[blitzer]" followed by eight
// lines: tile, x1, y1, an unused number, x2, y2, speed limit, camera number; a "." anywhere reads
// as ",", so coordinates may use either decimal separator. Other lines are skipped.
struct CameraList {
  std::vector<SpeedCamera> cameras;
  // The header line of the first record that could not be read (fewer than eight lines after it,
  // or a whole-number line that is none); reading stopped there, `cameras` holds those before.
  std::optional<std::size_t> badRecordLine;
};

CameraList parseCameraList(std::vector<std::string> lines);
// An empty list when the file is missing.
CameraList loadCameraList(const std::filesystem::path& programDir);

}  // namespace kandrel
