#pragma once

#include <ctime>

namespace kandrel::platform {

// The broken-down local time of a moment, safe to call from any thread (std::localtime shares
// one buffer between all callers). Windows: localtime_s; elsewhere localtime_r.
std::tm localTimeOf(std::time_t moment);

}  // namespace kandrel::platform
