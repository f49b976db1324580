/*
 * Checks the system's list of network interfaces against a network set up beforehand with known
 * adapter names. Expected entries are looked up one by one, so order and additional entries do not
 * matter.
 */
#include "platform/network_interfaces.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kandrel::platform {
namespace {

// Compares field by field, so an address listed under the wrong adapter or with a wrong flag does
// not count.
bool listed(const std::vector<InterfaceAddress>& addresses, const InterfaceAddress& wanted) {
  for (const InterfaceAddress& a : addresses) {
    if (a.address == wanted.address && a.adapter == wanted.adapter && a.ipv6 == wanted.ipv6 &&
        a.up == wanted.up && a.loopback == wanted.loopback) {
      return true;
    }
  }
  return false;
}

TEST(SystemNetworkInterfaces, ListsEveryInterfacesAddressesWithTheirNames) {
  // The adapters expected below exist only in that prepared setup, so an ordinary run skips the
  // test.
  if (!std::getenv("KANDREL_TEST_TWO_NETWORKS")) {
    GTEST_SKIP() << "runs as platform.two_networks, in a namespace of its own";
  }
  const std::vector<InterfaceAddress> addresses = makeSystemNetworkInterfaces()->addresses();
  for (const InterfaceAddress& wanted : {
           InterfaceAddress{.address = "127.0.0.1", .adapter = "lo", .up = true, .loopback = true},
           InterfaceAddress{.address = "10.8.0.2", .adapter = "vpn0", .up = true},
           InterfaceAddress{.address = "192.168.1.20", .adapter = "home0", .up = true},
       }) {
    EXPECT_TRUE(listed(addresses, wanted)) << wanted.address << " on " << wanted.adapter;
  }
  // The peers' ends carry IPv6 link-local addresses only, of their own names.
  bool peerSeen = false;
  for (const InterfaceAddress& a : addresses) {
    if (a.adapter != "home0-peer") continue;
    peerSeen = true;
    EXPECT_TRUE(a.ipv6 && a.address.starts_with("fe80:")) << a.address;
  }
  // Without this check the loop would pass when the peer adapter is not listed at all.
  EXPECT_TRUE(peerSeen);
}

}  // namespace
}  // namespace kandrel::platform
