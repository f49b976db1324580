/*
 * Compares the bus's speed with the limit of the camera zone it is in, and reports a flash through
 * two exchange files and a tour event. The rearm count carries over between calls and holds back
 * further flashes for a number of checks after each one.
 */
#include "bridge/camera_check.h"

#include <algorithm>
#include <stdexcept>

#include "common/exchange/exchange_files.h"
#include "common/number_text.h"

namespace kandrel {

const SpeedCamera* findCameraZone(std::span<const SpeedCamera> cameras,
                                  const ReaderValues& position) {
  const std::int32_t tile = position.getTile();
  const double x = position.getPositionX();
  const double y = position.getPositionY();
  // Searched from the back, so where zones overlap the last camera in the list wins. The pointer
  // returned leads into the caller's array.
  const auto last = std::find_if(cameras.rbegin(), cameras.rend(), [&](const SpeedCamera& camera) {
    return camera.covers(tile, x, y);
  });
  return last == cameras.rend() ? nullptr : &*last;
}

CameraCheck::CameraCheck(std::vector<SpeedCamera> cameras, const ReaderValues& position,
                         const LiveValueStore& store, std::filesystem::path programDir,
                         TourEventSink& tourEvents)
    : cameras_(std::move(cameras)),
      position_(position),
      store_(store),
      programDir_(std::move(programDir)),
      tourEvents_(tourEvents) {}

void CameraCheck::check() {
  if (cameras_.empty()) return;
  const SpeedCamera* camera = findCameraZone(cameras_, position_);
  // Counted before the early returns below, so checks outside a zone or without a speed also bring
  // the next flash nearer. The cap stops the count from growing without end.
  cameraRearmCount_ = std::min(cameraRearmCount_ + 1, kMaxRearmCount);

  const std::string speedText = store_.get(slot::speed);
  if (speedText.empty() || camera == nullptr || camera->speedLimit() <= 0) return;
  if (ParseFloatTolerant(speedText) <= kToleranceKmh)
    return;  // standing or creeping: never flashed
  const auto speed = parseWholeNumber(speedText);
  if (!speed) throw std::runtime_error("speed is not a whole number");
  // Widened to 64 bits so that the subtraction cannot overflow. A speed of exactly limit plus
  // tolerance does not flash.
  const std::int64_t excess = std::int64_t{*speed} - kToleranceKmh;
  if (excess <= camera->speedLimit() || cameraRearmCount_ <= kQuietChecks) return;

  exchange::writeCameraHitFile(programDir_, camera->cameraNumber(), speedText,
                               camera->speedLimit());
  exchange::writeMarker(programDir_, exchange::kFlashMarker);
  // Reset only after both writes: should one throw, the count stays and the next check may try
  // again.
  cameraRearmCount_ = 0;
  TourEvent flash = TourEvent::of(TourEvent::Kind::cameraFlash);
  flash.speed = *speed;
  flash.limit = camera->speedLimit();
  tourEvents_.hand(std::move(flash));
}

}  // namespace kandrel
