#pragma once

#include <memory>
#include <string>
#include <vector>

// This computer's network interfaces and their addresses, as the system lists them: where a
// device on the home network might reach it.
namespace kandrel::platform {

struct InterfaceAddress {
  // Numeric: "192.168.1.20", "2001:db8::20" (an IPv6 address without its zone).
  std::string address;
  // The interface's name as the system shows it ("Ethernet", "WLAN", "wlan0"); empty where the
  // system gives none.
  std::string adapter;
  bool ipv6 = false;
  bool up = false;
  bool loopback = false;
};

class NetworkInterfaces {
 public:
  virtual ~NetworkInterfaces() = default;

  // Every IPv4 and IPv6 unicast address of every interface, in the system's order; empty when
  // the system cannot tell.
  // Linux: getifaddrs, the interface's name. Windows: GetAdaptersAddresses, the adapter's
  // friendly name.
  virtual std::vector<InterfaceAddress> addresses() const = 0;
};

// The backend of the system Kandrel runs on (platform/win32 or platform/linux).
std::unique_ptr<NetworkInterfaces> makeSystemNetworkInterfaces();

}  // namespace kandrel::platform
