#include "platform/network_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>

namespace kandrel::platform {
namespace {

// The numeric text of an IPv4 or IPv6 socket address; empty for any other family.
std::string numericAddress(const sockaddr& address) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  const void* bytes = nullptr;
  if (address.sa_family == AF_INET) {
    bytes = &reinterpret_cast<const sockaddr_in&>(address).sin_addr;
  } else if (address.sa_family == AF_INET6) {
    bytes = &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
  } else {
    return {};
  }
  if (inet_ntop(address.sa_family, bytes, text.data(), text.size()) == nullptr) return {};
  return text.data();
}

class LinuxNetworkInterfaces final : public NetworkInterfaces {
 public:
  std::vector<InterfaceAddress> addresses() const override {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return {};
    std::vector<InterfaceAddress> listed;
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
      if (entry->ifa_addr == nullptr) continue;
      std::string address = numericAddress(*entry->ifa_addr);
      if (address.empty()) continue;
      listed.push_back({.address = std::move(address),
                        .adapter = entry->ifa_name == nullptr ? "" : entry->ifa_name,
                        .ipv6 = entry->ifa_addr->sa_family == AF_INET6,
                        .up = (entry->ifa_flags & IFF_UP) != 0,
                        .loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(first);
    return listed;
  }
};

}  // namespace

std::unique_ptr<NetworkInterfaces> makeSystemNetworkInterfaces() {
  return std::make_unique<LinuxNetworkInterfaces>();
}

}  // namespace kandrel::platform
