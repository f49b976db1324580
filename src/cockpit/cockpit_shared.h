#pragma once

#include <cstddef>

#include "cockpit/cockpit_server.h"

namespace kandrel {

// What every connection of the cockpit reaches; lives on the network thread only.
struct CockpitShared {
  CockpitContext context;
  CockpitLimits limits;
  std::size_t openConnections = 0;
};

// Counts one open connection, HTTP or WebSocket, for as long as it lives.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(CockpitShared& shared) : shared_(shared) { ++shared_.openConnections; }
  ~ConnectionSlot() { --shared_.openConnections; }
  ConnectionSlot(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(const ConnectionSlot&) = delete;

 private:
  CockpitShared& shared_;
};

}  // namespace kandrel
