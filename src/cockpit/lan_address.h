#pragma once

#include <string>

namespace kandrel {

// The IPv4 address by which other devices on the network reach this machine: the one the system
// would send from towards a public address (nothing is sent). "127.0.0.1" without a network.
std::string lanAddress();

}  // namespace kandrel
