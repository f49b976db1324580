/*
 * Lists the machine's unicast IP addresses, one entry per address with its adapter's name and
 * state. GetAdaptersAddresses fills one buffer with linked structures; addresses() walks the
 * adapters, and each one's addresses, and turns each socket address into text. A failed query
 * gives an empty list, not an error.
 */
#include "platform/network_interfaces.h"

// winsock2.h before windows.h, which would bring the old winsock.h; iphlpapi.h after both.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/win32/windows_api.h"

#include <iphlpapi.h>

#include <array>

#include "platform/win32/wide_text.h"

namespace kandrel::platform {
namespace {

// The numeric text of an IPv4 or IPv6 socket address; empty for any other family.
std::string numericAddress(const SOCKET_ADDRESS& address) {
  const sockaddr* socketAddress = address.lpSockaddr;
  if (socketAddress == nullptr) return {};
  // Sized for the longest IPv6 text with its terminator, so an IPv4 address fits too.
  std::array<char, INET6_ADDRSTRLEN> text{};
  const void* bytes = nullptr;
  if (socketAddress->sa_family == AF_INET) {
    bytes = &reinterpret_cast<const sockaddr_in*>(socketAddress)->sin_addr;
  } else if (socketAddress->sa_family == AF_INET6) {
    bytes = &reinterpret_cast<const sockaddr_in6*>(socketAddress)->sin6_addr;
  } else {
    return {};
  }
  if (inet_ntop(socketAddress->sa_family, bytes, text.data(), text.size()) == nullptr) return {};
  return text.data();
}

// The adapters' list, asked again with a larger buffer while the list grows meanwhile.
std::vector<unsigned char> adapterList() {
  constexpr ULONG kFlags =
      GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  ULONG size = 16 * 1024;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::vector<unsigned char> buffer(size);
    // On overflow the call writes the size it needs into `size`, and the next round allocates
    // that; after four overflows the list is given up as empty.
    const ULONG result = GetAdaptersAddresses(
        AF_UNSPEC, kFlags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    if (result == NO_ERROR) return buffer;
    if (result != ERROR_BUFFER_OVERFLOW) return {};
  }
  return {};
}

class Win32NetworkInterfaces final : public NetworkInterfaces {
 public:
  std::vector<InterfaceAddress> addresses() const override {
    // The adapters, names and addresses walked below all lie in this buffer, so it has to outlive
    // the loops.
    const std::vector<unsigned char> buffer = adapterList();
    std::vector<InterfaceAddress> listed;
    if (buffer.empty()) return listed;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
         adapter != nullptr; adapter = adapter->Next) {
      const std::string name =
          adapter->FriendlyName == nullptr ? "" : utf8FromWide(adapter->FriendlyName);
      for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
           unicast != nullptr; unicast = unicast->Next) {
        std::string address = numericAddress(unicast->Address);
        if (address.empty()) continue;
        // An adapter with one IPv4 and one IPv6 address gives two entries of the same name; one
        // that is down is listed too, with `up` false.
        listed.push_back({.address = std::move(address),
                          .adapter = name,
                          .ipv6 = unicast->Address.lpSockaddr->sa_family == AF_INET6,
                          .up = adapter->OperStatus == IfOperStatusUp,
                          .loopback = adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK});
      }
    }
    return listed;
  }
};

}  // namespace

std::unique_ptr<NetworkInterfaces> makeSystemNetworkInterfaces() {
  return std::make_unique<Win32NetworkInterfaces>();
}

}  // namespace kandrel::platform
