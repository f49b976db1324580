#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "cockpit/browser_asks.h"
#include "cockpit/cockpit_server.h"
#include "cockpit/connection_book.h"
#include "cockpit/tour_tickets.h"

namespace kandrel {

// What every connection of the cockpit reaches; lives on the network thread only.
struct CockpitShared {
  CockpitShared(CockpitContext sharedContext, CockpitLimits sharedLimits, std::string runId)
      : context(std::move(sharedContext)),
        limits(sharedLimits),
        run(std::move(runId)),
        httpConnections(limits.connections, limits.connectionsPerAddress, limits.connectionGrace) {}

  CockpitContext context;
  CockpitLimits limits;
  // Differs between runs of the program: a page that was paired learns whether Kandrel restarted.
  std::string run;
  ConnectionBook httpConnections;
  std::size_t liveSockets = 0;
  std::map<std::string, std::size_t, std::less<>> liveSocketsByPairing;
  // Shared with the driver's decisions, which may come after the server ended.
  std::shared_ptr<BrowserAsks> browserAsks = std::make_shared<BrowserAsks>();
  TourTickets tourTickets;

  // A pairing that holds a live socket may open another in its place, even when every place is
  // taken.
  bool mayOpenLiveSocket(std::string_view token) const {
    return liveSockets < limits.liveSockets || liveSocketsByPairing.contains(token);
  }
};

// Counts one live socket, for its pairing and in all, for as long as it lives.
class LiveSocketSlot {
 public:
  LiveSocketSlot(CockpitShared& shared, std::string token)
      : shared_(shared), token_(std::move(token)) {
    ++shared_.liveSockets;
    ++shared_.liveSocketsByPairing[token_];
  }
  ~LiveSocketSlot() {
    --shared_.liveSockets;
    const auto held = shared_.liveSocketsByPairing.find(token_);
    if (--held->second == 0) shared_.liveSocketsByPairing.erase(held);
  }
  LiveSocketSlot(const LiveSocketSlot&) = delete;
  LiveSocketSlot& operator=(const LiveSocketSlot&) = delete;

 private:
  CockpitShared& shared_;
  const std::string token_;
};

}  // namespace kandrel
