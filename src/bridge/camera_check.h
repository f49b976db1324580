#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "bridge/speed_camera.h"
#include "state/reader_values.h"
#include "state/tour_events.h"
#include "store/live_value_store.h"

namespace kandrel {

// The camera whose zone holds the bus's position; when zones overlap, the one listed last.
const SpeedCamera* findCameraZone(std::span<const SpeedCamera> cameras,
                                  const ReaderValues& position);

// Plays the speed cameras once per pass: a bus more than 3 km/h above the limit of the zone it is
// in is flashed, which writes "geblitzt.cfg" for the career application and the marker
// "blitz.blitz" for the flash window, and hands the flash to the tour journal. After a flash the
// cameras stay quiet for 500 checks.
class CameraCheck {
 public:
  static constexpr std::int32_t kToleranceKmh = 3;
  static constexpr std::int32_t kQuietChecks = 500;
  static constexpr std::int32_t kMaxRearmCount = 1000;

  CameraCheck(std::vector<SpeedCamera> cameras, const ReaderValues& position,
              const LiveValueStore& store, std::filesystem::path programDir,
              TourEventSink& tourEvents = noTourEvents());

  // checkCameras. Throws when a speed above 3 km/h is no whole number or the files cannot be
  // written; the rearm count then keeps its value.
  void check();

 private:
  const std::vector<SpeedCamera> cameras_;
  const ReaderValues& position_;
  const LiveValueStore& store_;
  const std::filesystem::path programDir_;
  TourEventSink& tourEvents_;
  // Starts rearmed, so the very first check may flash.
  std::int32_t cameraRearmCount_ = kQuietChecks;
};

}  // namespace kandrel
