/*
 * Vets a request by its headers alone. Host is split into name and port, compared with the address
 * and port the connection came in on, and rebuilt from the checked parts; Origin is compared with
 * Host as text; the content type is compared without its parameters. The checks share no state,
 * and a missing header reads as empty text, which none of them accepts.
 */
#include "cockpit/request_checks.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

namespace kandrel {
namespace {

// The view points into the request's own storage, so it holds only while the request lives
// unchanged. Of a repeated field it sees the first, which is why the users of Host also count it.
std::string_view headerOf(const CockpitRequest& request, http::field field) {
  const auto found = request.find(field);
  if (found == request.end()) return {};
  return {found->value().data(), found->value().size()};
}

struct HostParts {
  std::string_view name;  // without the brackets of an IPv6 address
  std::string_view port;
};

// "host:port" or "[v6]:port", split; nothing when anything else follows or the port is missing.
std::optional<HostParts> splitHost(std::string_view host) {
  std::size_t colon = 0;
  HostParts parts;
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    parts.name = host.substr(1, close - 1);
    colon = close + 1;
  } else {
    colon = host.find(':');
    parts.name = host.substr(0, colon);
  }
  // Without a colon, find gives npos, which fails the size test before host[colon] is read.
  // "[::1]" fails as well: colon is 5, its size. An unbracketed "::1:80" splits at its first colon
  // into an empty name and the port ":1:80", which equals no port number.
  if (colon >= host.size() || host[colon] != ':') return std::nullopt;
  parts.port = host.substr(colon + 1);
  return parts;
}

}  // namespace

std::optional<std::string> checkedHost(const CockpitRequest& request, const RequestPeer& peer) {
  // A second Host may name another computer behind the first; one is all a browser sends.
  if (request.count(http::field::host) != 1) return std::nullopt;
  const std::optional<HostParts> host = splitHost(headerOf(request, http::field::host));
  // Compared as text, so "08080" or "8080/" does not pass for 8080.
  if (!host || host->port != std::to_string(peer.port)) return std::nullopt;
  const std::string port = ":" + std::to_string(peer.port);
  if (boost::algorithm::iequals(host->name, "localhost")) {
    if (!peer.local.is_loopback()) return std::nullopt;
    return "localhost" + port;
  }
  boost::system::error_code error;
  const auto named = boost::asio::ip::make_address(std::string(host->name), error);
  // Parsed addresses are compared, not their spelling: "[0:0:0:0:0:0:0:1]" equals ::1 and is
  // returned as "[::1]". Any other host name fails to parse and ends here.
  if (error || named != peer.local) return std::nullopt;
  return (named.is_v6() ? "[" + named.to_string() + "]" : named.to_string()) + port;
}

bool comesFromThePage(const CockpitRequest& request) {
  const std::string_view origin = headerOf(request, http::field::origin);
  const std::string_view host = headerOf(request, http::field::host);
  return request.count(http::field::host) == 1 && !host.empty() && origin.starts_with("http://") &&
         origin.substr(7) == host;
}

bool declaresJson(const CockpitRequest& request) {
  std::string_view type = headerOf(request, http::field::content_type);
  // Cuts parameters such as "; charset=utf-8"; without a ";" find gives npos and the whole text
  // stays.
  type = type.substr(0, type.find(';'));
  return boost::algorithm::iequals(boost::algorithm::trim_copy(std::string(type)),
                                   "application/json");
}

}  // namespace kandrel
