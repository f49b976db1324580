#pragma once

#include <cstdint>

namespace kandrel::platform {

// A socket as the system knows it (a descriptor, or a Windows SOCKET), widened to one type.
using NativeSocket = std::uintptr_t;

}  // namespace kandrel::platform
