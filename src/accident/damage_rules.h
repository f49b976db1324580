#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "accident/percent_draw.h"
#include "store/live_value_store.h"

namespace kandrel {

// Rolls the damages of a collision in the zone (two letters, see collisionZoneOf) with
// the given force: first the rules of that zone, then the rules of every zone. A rule fires when
// the force is above its threshold, its damage is not set yet and a draw hits its chance; only
// then is a number drawn. Every damage found has its store flag set. Returns the names found, in
// rule order.
std::vector<std::string> rollDamages(std::string_view zone, double force, LiveValueStore& store,
                                     PercentDraw& percent);

}  // namespace kandrel
