#include "cockpit/request_checks.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

namespace kandrel {
namespace {

std::string_view headerOf(const CockpitRequest& request, http::field field) {
  const auto found = request.find(field);
  if (found == request.end()) return {};
  return {found->value().data(), found->value().size()};
}

// "host", "host:port", "[v6]" or "[v6]:port" without the port.
std::string_view hostPart(std::string_view host) {
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    return close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
  }
  return host.substr(0, host.find(':'));
}

}  // namespace

bool namesThisComputer(const CockpitRequest& request, const boost::asio::ip::address& local) {
  const std::string_view host = hostPart(headerOf(request, http::field::host));
  if (boost::algorithm::iequals(host, "localhost")) return local.is_loopback();
  boost::system::error_code error;
  const auto named = boost::asio::ip::make_address(std::string(host), error);
  return !error && named == local;
}

bool comesFromThePage(const CockpitRequest& request) {
  const std::string_view origin = headerOf(request, http::field::origin);
  const std::string_view host = headerOf(request, http::field::host);
  return !host.empty() && origin.starts_with("http://") && origin.substr(7) == host;
}

bool declaresJson(const CockpitRequest& request) {
  std::string_view type = headerOf(request, http::field::content_type);
  type = type.substr(0, type.find(';'));
  return boost::algorithm::iequals(boost::algorithm::trim_copy(std::string(type)),
                                   "application/json");
}

}  // namespace kandrel
