#pragma once

#include "cockpit/cockpit_routes.h"

namespace kandrel {

inline constexpr std::string_view kAskPath = "/ask";

// "Ask the driver", while pairing by code is paused: a POST from the page asks the driver to pair
// this browser and answers a one-time request id; a GET with "?id=" tells whether the driver has
// decided, and gives the new pairing's token once allowed.
CockpitResponse answerBrowserAsk(const CockpitRequest& request, std::string_view peerAddress,
                                 CockpitShared& shared);

}  // namespace kandrel
