#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kandrel {

// Reads a number written with "." or "," as decimal separator; anything unreadable gives 0.
double ParseFloatTolerant(std::string_view text);

// 3725 -> "01:02:05"; hours are not wrapped at 24 (90000 -> "25:00:00").
std::string SecondsToClockText(std::int32_t seconds);

}  // namespace kandrel
