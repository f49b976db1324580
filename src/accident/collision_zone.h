#pragma once

#include <string>

#include "common/exchange/exchange_files.h"

namespace kandrel {

// The zone of the bus that a collision point hit, as two letters: across the bus "L", "M" or "R",
// then along it "V" (front), "M" or "H" (rear). x and y are in the plugin's collision unit; the
// middle bands are half the bus's width and half its length (given in that unit x 1000).
std::string collisionZoneOf(double x, double y, const exchange::BusData& bus);

}  // namespace kandrel
