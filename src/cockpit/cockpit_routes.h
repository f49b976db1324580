#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/ip/address.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json_fwd.hpp>

#include "cockpit/cockpit_shared.h"

namespace kandrel {

namespace http = boost::beast::http;

using CockpitRequest = http::request<http::string_body>;
using CockpitResponse = http::response<http::string_body>;

inline constexpr std::string_view kLivePath = "/live";
// The page offers this protocol for its live socket, and with it "kandrel.token.<token>": a
// browser cannot give a WebSocket a header of its own.
inline constexpr std::string_view kLiveProtocol = "kandrel";
inline constexpr std::string_view kTokenProtocolPrefix = "kandrel.token.";
// The Tour tab's data, for paired browsers.
inline constexpr std::string_view kTourPath = "/tour";
// The pads' keys from the command table, as a script.
inline constexpr std::string_view kCommandsScriptPath = "/commands.js";
// The last tour report ("<ticket>/report"), the logbook ("<ticket>/index.html") and the reports it
// links, under a ticket (see TourTickets).
inline constexpr std::string_view kTourPagesPrefix = "/tour/";

// Where a request came from and in on.
struct RequestPeer {
  std::string address;             // the browser's: wrong codes are counted against it
  boost::asio::ip::address local;  // this computer's address the connection came in on
  std::uint16_t port = 0;          // and the port, the cockpit's
  bool fromThisComputer = false;   // from the loopback range: the driver's own programs
};

// The session token the page sent: "Authorization: Bearer <token>", or on a WebSocket upgrade the
// offered protocol "kandrel.token.<token>"; empty when it sent none. Never a cookie: a browser
// hands those to every port of this computer.
std::string sessionTokenOf(const CockpitRequest& request);
// The upgrade offers the page's protocol, which the answer must then name.
bool offersLiveProtocol(const CockpitRequest& request);

// Who holds a live socket and what it may do there.
struct LiveAccess {
  // The pairing it stands on; empty for an overlay on this computer, which needs none.
  std::string token;
  bool takesCommands = false;  // the cockpit page's socket; the overlay's never takes one
  std::string address;         // the peer's
};

// A WebSocket upgrade from the page itself, to this computer, that may open a live socket: a
// paired cockpit page on "/live", or the overlay on its own path, paired or from this computer.
std::optional<LiveAccess> liveAccessOf(const CockpitRequest& request, const RequestPeer& peer,
                                       const CockpitShared& shared);

// Every answer but the WebSocket upgrade: the page's files to anyone, pairing, and the data a
// paired browser may fetch. A request for another host is refused.
CockpitResponse answerRequest(const CockpitRequest& request, const RequestPeer& peer,
                              CockpitShared& shared);

// The page loads nothing from elsewhere and is never framed: every answer says so. `host` is the
// request's checked Host (see checkedHost), which the page's live socket goes to; empty when the
// request named none that was this computer.
void addSecurityHeaders(CockpitResponse& response, std::string_view host);

// An answer with a JSON body, never cached.
CockpitResponse jsonResponse(const CockpitRequest& request, http::status status,
                             const nlohmann::json& body);
// The answer that gives a browser its pairing's token, which the page keeps and sends itself.
CockpitResponse pairedResponse(const CockpitRequest& request, std::string_view token);

// A short error answer with a JSON body.
CockpitResponse errorResponse(const CockpitRequest& request, http::status status,
                              std::string_view message);

}  // namespace kandrel
