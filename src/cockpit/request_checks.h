#pragma once

#include <optional>
#include <string>

#include <boost/asio/ip/address.hpp>

#include "cockpit/cockpit_routes.h"

namespace kandrel {

// What a request must show before the cockpit acts on it. A browser names the host it asked for;
// a name (not an address) may have been made to point at this computer by another site, so only
// the address the connection came in on, or "localhost" on the loopback, is this computer. The
// request names it in one Host, with the port it came in on and nothing after it.
// The host as "<address or localhost>:<port>", rebuilt from the checked parts; nothing when the
// request names another.
std::optional<std::string> checkedHost(const CockpitRequest& request, const RequestPeer& peer);
inline bool namesThisComputer(const CockpitRequest& request, const RequestPeer& peer) {
  return checkedHost(request, peer).has_value();
}

// The page that sent it came from this cockpit: its Origin is "http://" and the request's Host.
// Browsers send an Origin with every POST and WebSocket upgrade, so a missing one is refused.
bool comesFromThePage(const CockpitRequest& request);

// The body is declared as JSON: another site's form or plain POST cannot say so without the
// browser asking first, which this cockpit never allows.
bool declaresJson(const CockpitRequest& request);

}  // namespace kandrel
