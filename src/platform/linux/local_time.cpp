/*
 * Converts with localtime_r, which fills the caller's own structure instead of a shared static
 * one.
 */
#include "platform/local_time.h"

namespace kandrel::platform {

std::tm localTimeOf(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace kandrel::platform
