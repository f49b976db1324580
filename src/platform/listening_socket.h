#pragma once

#include <boost/system/error_code.hpp>

#include "platform/native_socket.h"

namespace kandrel::platform {

// Sets what a listening socket needs before it binds. While it listens, no other socket may bind
// its port, whatever options that one asks for: a second program must not take a share of the
// connections. Where the system allows that (Linux), a restarted program may bind the port again
// at once, while connections of the last run still linger. A failure comes as the system's error
// code, of the same kind as Asio's socket errors.
boost::system::error_code claimListeningAddress(NativeSocket socket) noexcept;

}  // namespace kandrel::platform
