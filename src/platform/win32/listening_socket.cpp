#include "platform/listening_socket.h"

#include <winsock2.h>

namespace kandrel::platform {

boost::system::error_code claimListeningAddress(NativeSocket socket) noexcept {
  // Address reuse here would let any later socket bind the same port and share its connections;
  // exclusive use refuses every later bind while this socket holds the port.
  const BOOL on = TRUE;
  if (setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                 reinterpret_cast<const char*>(&on), sizeof on) != 0) {
    return {WSAGetLastError(), boost::system::system_category()};
  }
  return {};
}

}  // namespace kandrel::platform
