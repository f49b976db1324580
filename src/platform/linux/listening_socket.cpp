#include "platform/listening_socket.h"

#include <cerrno>

#include <sys/socket.h>

namespace kandrel::platform {

boost::system::error_code claimListeningAddress(NativeSocket socket) noexcept {
  // Here address reuse only passes over connections of an earlier run that linger (TIME_WAIT); a
  // port that a socket listens on stays refused.
  const int on = 1;
  if (setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
    return {errno, boost::system::system_category()};
  }
  return {};
}

}  // namespace kandrel::platform
