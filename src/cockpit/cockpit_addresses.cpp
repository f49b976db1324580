/*
 * Works out the addresses at which other devices can reach this computer and picks the one to
 * announce. The system's list is filtered, freed of duplicates and sorted with IPv4 first;
 * offered() narrows it to IPv4, and announced() chooses from that by the driver's choice, then the
 * internet route, then list order. The list is read anew at each call, so a changed network shows
 * up without a restart.
 */
#include "cockpit/cockpit_addresses.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>

namespace kandrel {
namespace {

// A device on the network can reach this computer at the address: no loopback, no link-local
// address (which the system makes up where no network gave one), nothing unspecified.
bool reachableFromTheNetwork(const platform::InterfaceAddress& listed) {
  if (!listed.up || listed.loopback) return false;
  boost::system::error_code error;
  const auto address = boost::asio::ip::make_address(listed.address, error);
  if (error || address.is_loopback() || address.is_unspecified() || address.is_multicast()) {
    return false;
  }
  // An IPv4-mapped address (::ffff:a.b.c.d) is only another spelling of an IPv4 address, so it is
  // not listed as IPv6.
  if (address.is_v6()) return !address.to_v6().is_link_local() && !address.to_v6().is_v4_mapped();
  return (address.to_v4().to_uint() & 0xFFFF0000u) != 0xA9FE0000u;  // not 169.254.0.0/16
}

}  // namespace

std::vector<HostAddress> reachableAddresses(const std::vector<platform::InterfaceAddress>& listed) {
  std::vector<HostAddress> reachable;
  for (const platform::InterfaceAddress& entry : listed) {
    if (!reachableFromTheNetwork(entry)) continue;
    const HostAddress address{entry.address, entry.adapter, entry.ipv6};
    // Equality covers address, adapter and family, so one address listed under two adapters stays
    // in twice.
    if (std::ranges::find(reachable, address) == reachable.end()) reachable.push_back(address);
  }
  // The stable form keeps the system's order within each family, which matters because announced()
  // may fall back to the first entry.
  std::stable_partition(reachable.begin(), reachable.end(),
                        [](const HostAddress& a) { return !a.ipv6; });
  return reachable;
}

std::string addressListText(const std::vector<HostAddress>& addresses) {
  if (addresses.empty()) return "none";
  std::string text;
  for (const HostAddress& address : addresses) {
    if (!text.empty()) text += ", ";
    text += address.address;
    if (!address.adapter.empty()) text += " (" + address.adapter + ")";
  }
  return text;
}

CockpitAddresses::CockpitAddresses(const platform::NetworkInterfaces* interfaces,
                                   std::optional<HostAddress> kept, Keep keep,
                                   RouteAddress routeAddress)
    : interfaces_(interfaces),
      kept_(std::move(kept)),
      keep_(std::move(keep)),
      routeAddress_(std::move(routeAddress)) {}

std::vector<HostAddress> CockpitAddresses::reachable() const {
  return interfaces_ ? reachableAddresses(interfaces_->addresses()) : std::vector<HostAddress>{};
}

std::vector<HostAddress> CockpitAddresses::offered() const {
  std::vector<HostAddress> offered = reachable();
  std::erase_if(offered, [](const HostAddress& address) { return address.ipv6; });
  return offered;
}

HostAddress CockpitAddresses::announced() const {
  const std::vector<HostAddress> now = offered();
  const auto find = [&now](const auto& matches) { return std::ranges::find_if(now, matches); };
  if (kept_) {
    auto found = find([this](const HostAddress& a) { return a.address == kept_->address; });
    if (found == now.end() && !kept_->adapter.empty()) {
      found = find([this](const HostAddress& a) { return a.adapter == kept_->adapter; });
    }
    if (found != now.end()) return *found;
  }
  // Asked only when the driver's choice gave no result. Unlike keep_, this callback is called
  // without a check, so it must not be empty.
  const std::string route = routeAddress_();
  const auto onRoute = find([&route](const HostAddress& a) { return a.address == route; });
  if (onRoute != now.end()) return *onRoute;
  if (!now.empty()) return now.front();
  return {route, "", false};
}

void CockpitAddresses::choose(const HostAddress& address) {
  // Takes effect in memory first, so the choice holds for this run even if writing it fails.
  kept_ = address;
  if (keep_) keep_(address);
}

}  // namespace kandrel
