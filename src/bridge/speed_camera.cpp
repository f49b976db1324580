/*
 * Tests a point against a camera's tile and rectangle; each corner pair is ordered first, so
 * corners 30 and 10 cover 10 to 30.
 */
#include "bridge/speed_camera.h"

#include <algorithm>

namespace kandrel {
namespace {

bool between(double value, double corner1, double corner2) {
  return std::min(corner1, corner2) <= value && value <= std::max(corner1, corner2);
}

}  // namespace

bool SpeedCamera::covers(std::int32_t tile, double x, double y) const {
  return tile == tile_ && between(x, x1_, x2_) && between(y, y1_, y2_);
}

}  // namespace kandrel
