#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "approval/refusal_log.h"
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
  std::map<std::string, std::size_t, std::less<>> liveSocketsByAddress;
  // Refused connections and requests, and pairings: whatever a device sends, the log stays small.
  RefusalLog refusals{context.log, "cockpit"};
  RefusalLog pairingNotes{context.log, "cockpit", "%1 more lines of pairing devices"};
  // Shared with the driver's decisions, which may come after the server ended.
  std::shared_ptr<BrowserAsks> browserAsks = std::make_shared<BrowserAsks>();
  TourTickets tourTickets;

  // A pairing that holds a live socket may open another in its place, even when every place is
  // taken; so may an address holding less than another, whose oldest then gives way (see
  // LiveHub::join): one device cannot keep a second one, or this computer's overlay, out.
  bool mayOpenLiveSocket(std::string_view token, std::string_view address) const {
    if (liveSockets < limits.liveSockets || liveSocketsByPairing.contains(token)) return true;
    return heldBy(address) + 1 < mostHeldByOneAddress();
  }
  std::size_t heldBy(std::string_view address) const {
    const auto held = liveSocketsByAddress.find(address);
    return held == liveSocketsByAddress.end() ? 0 : held->second;
  }
  std::size_t mostHeldByOneAddress() const {
    std::size_t most = 0;
    for (const auto& held : liveSocketsByAddress) most = std::max(most, held.second);
    return most;
  }
};

// Counts one live socket, for its pairing and in all, for as long as it lives.
class LiveSocketSlot {
 public:
  LiveSocketSlot(CockpitShared& shared, std::string token, std::string address)
      : shared_(shared), token_(std::move(token)), address_(std::move(address)) {
    ++shared_.liveSockets;
    ++shared_.liveSocketsByPairing[token_];
    ++shared_.liveSocketsByAddress[address_];
  }
  ~LiveSocketSlot() {
    --shared_.liveSockets;
    release(shared_.liveSocketsByPairing, token_);
    release(shared_.liveSocketsByAddress, address_);
  }
  LiveSocketSlot(const LiveSocketSlot&) = delete;
  LiveSocketSlot& operator=(const LiveSocketSlot&) = delete;

 private:
  static void release(std::map<std::string, std::size_t, std::less<>>& counts,
                      const std::string& key) {
    const auto held = counts.find(key);
    if (--held->second == 0) counts.erase(held);
  }

  CockpitShared& shared_;
  const std::string token_;
  const std::string address_;
};

}  // namespace kandrel
