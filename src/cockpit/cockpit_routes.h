#pragma once

#include <string>
#include <string_view>

#include <boost/beast/http.hpp>

#include "cockpit/cockpit_shared.h"

namespace kandrel {

namespace http = boost::beast::http;

using CockpitRequest = http::request<http::string_body>;
using CockpitResponse = http::response<http::string_body>;

inline constexpr std::string_view kSessionCookie = "kandrel_session";
inline constexpr std::string_view kLivePath = "/live";
// The Tour tab's data and the last tour report, for paired browsers.
inline constexpr std::string_view kTourPath = "/tour";
inline constexpr std::string_view kTourReportPath = "/tour/report";

// The session token the request's cookie carries; empty when it carries none.
std::string sessionTokenOf(const CockpitRequest& request);

// Every answer but the WebSocket upgrade: the page's files to anyone, pairing, and the data a
// paired browser may fetch. `peerAddress` is what wrong codes are counted against.
CockpitResponse answerRequest(const CockpitRequest& request, std::string_view peerAddress,
                              CockpitShared& shared);

// A short error answer with a JSON body.
CockpitResponse errorResponse(const CockpitRequest& request, http::status status,
                              std::string_view message);

}  // namespace kandrel
