#include "accident/collision_zone.h"

#include <cmath>

namespace kandrel {
namespace {

// The collision point is scaled to whole thousandths; a tie goes to the even neighbour.
double roundHalfToEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction < 0.5) return lower;
  if (fraction > 0.5) return lower + 1.0;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

char bandLetter(double scaled, double extent, char positive, char negative) {
  if (scaled > extent / 4) return positive;
  if (scaled < extent / -4) return negative;
  return 'M';
}

}  // namespace

std::string collisionZoneOf(double x, double y, const exchange::BusData& bus) {
  const double across = roundHalfToEven(x * 1000);
  const double along = roundHalfToEven(y * 1000);
  return {bandLetter(across, bus.width, 'R', 'L'), bandLetter(along, bus.length, 'V', 'H')};
}

}  // namespace kandrel
