#pragma once

#include <cstdint>

namespace kandrel {

// One fixed speed camera: a rectangular zone on one map tile with its speed limit. The corners
// may come in any order; the zone is the closed rectangle between them.
class SpeedCamera {
 public:
  SpeedCamera(std::int32_t tile, double x1, double y1, double x2, double y2,
              std::int32_t speedLimit, std::int32_t cameraNumber)
      : tile_(tile),
        x1_(x1),
        y1_(y1),
        x2_(x2),
        y2_(y2),
        speedLimit_(speedLimit),
        cameraNumber_(cameraNumber) {}

  std::int32_t tile() const { return tile_; }
  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }
  std::int32_t speedLimit() const { return speedLimit_; }
  std::int32_t cameraNumber() const { return cameraNumber_; }

  // Edges count as inside.
  bool covers(std::int32_t tile, double x, double y) const;

 private:
  std::int32_t tile_;
  double x1_, y1_, x2_, y2_;
  std::int32_t speedLimit_;
  std::int32_t cameraNumber_;
};

}  // namespace kandrel
