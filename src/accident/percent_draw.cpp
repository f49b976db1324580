/*
 * Seeds a Mersenne Twister with the steady clock's tick count, cut to the generator's result type.
 */
#include "accident/percent_draw.h"

#include <chrono>

namespace kandrel {

ClockSeededPercentDraw::ClockSeededPercentDraw()
    : generator_(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

int ClockSeededPercentDraw::draw() { return percent_(generator_); }

}  // namespace kandrel
