#pragma once

#include <cstddef>
#include <string>

#include "cockpit/cockpit_server.h"
#include "cockpit/connection_book.h"

namespace kandrel {

// What every connection of the cockpit reaches; lives on the network thread only.
struct CockpitShared {
  CockpitShared(CockpitContext sharedContext, CockpitLimits sharedLimits, std::string runId)
      : context(std::move(sharedContext)),
        limits(sharedLimits),
        run(std::move(runId)),
        httpConnections(limits.connections, limits.connectionsPerAddress) {}

  CockpitContext context;
  CockpitLimits limits;
  // Differs between runs of the program: a page that was paired learns whether Kandrel restarted.
  std::string run;
  ConnectionBook httpConnections;
  std::size_t liveSockets = 0;
};

// Counts one live socket for as long as it lives.
class LiveSocketSlot {
 public:
  explicit LiveSocketSlot(CockpitShared& shared) : shared_(shared) { ++shared_.liveSockets; }
  ~LiveSocketSlot() { --shared_.liveSockets; }
  LiveSocketSlot(const LiveSocketSlot&) = delete;
  LiveSocketSlot& operator=(const LiveSocketSlot&) = delete;

 private:
  CockpitShared& shared_;
};

}  // namespace kandrel
