/*
 * Breaks a moment into calendar fields in the local time zone.
 */
#include "platform/local_time.h"

namespace kandrel::platform {

std::tm localTimeOf(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

}  // namespace kandrel::platform
