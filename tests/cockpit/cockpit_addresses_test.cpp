/*
 * Checks how the addresses of a PC's network interfaces are filtered, written as text and narrowed
 * to the one the cockpit announces. The plain tests pass lists straight to the free functions. The
 * fixture builds choosers over a fake interface list, a settable route and a recorder of kept
 * choices, so a test changes those members first and then looks at what the chooser answers. The
 * order of precedence shown is the kept or chosen address, then the route's, then the first
 * offered.
 */
#include "cockpit/cockpit_addresses.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_network_interfaces.h"

namespace kandrel::testing {
namespace {

using platform::InterfaceAddress;

// The colon is looked for before the address is moved from. Text without one, such as "no
// address", counts as IPv4, so only its content can get it dropped.
InterfaceAddress up(std::string address, std::string adapter) {
  const bool ipv6 = address.find(':') != std::string::npos;
  return {.address = std::move(address), .adapter = std::move(adapter), .ipv6 = ipv6, .up = true};
}

TEST(ReachableAddresses, KeepsWhatADeviceOnTheNetworkCouldReachIpv4First) {
  // This address and the next would pass by their text alone, so each is left out only because of
  // its flag.
  InterfaceAddress down = up("192.168.2.5", "Ethernet 2");
  down.up = false;
  InterfaceAddress loopbackAdapter = up("10.255.255.1", "Loopback Pseudo-Interface");
  loopbackAdapter.loopback = true;
  const std::vector<InterfaceAddress> listed{
      up("2001:db8::20", "WLAN"),
      up("127.0.0.1", "lo"),
      up("::1", "lo"),
      up("169.254.12.7", "Ethernet"),  // no network gave it an address
      up("fe80::1", "WLAN"),
      up("0.0.0.0", "WLAN"),
      up("::ffff:192.168.1.20", "WLAN"),
      down,
      loopbackAdapter,
      up("192.168.1.20", "WLAN"),
      up("192.168.1.20", "WLAN"),  // listed twice
      up("10.8.0.2", ""),
      up("no address", "WLAN"),
  };
  // Three of the thirteen entries remain. 2001:db8::20 is listed first but comes last, while the
  // two IPv4 addresses keep their listed order and the duplicate appears once.
  EXPECT_EQ(reachableAddresses(listed),
            (std::vector<HostAddress>{
                {"192.168.1.20", "WLAN"}, {"10.8.0.2", ""}, {"2001:db8::20", "WLAN", true}}));
  EXPECT_EQ(addressListText(reachableAddresses(listed)),
            "192.168.1.20 (WLAN), 10.8.0.2, 2001:db8::20 (WLAN)");
  EXPECT_EQ(addressListText({}), "none");
}

class CockpitAddressesTest : public ::testing::Test {
 protected:
  // The callbacks hold the fixture, not copies: the route is read when the chooser asks for it,
  // and each kept choice lands in keptNow.
  CockpitAddresses addresses(std::optional<HostAddress> kept = std::nullopt) {
    return CockpitAddresses(
        &interfaces, std::move(kept), [this](const HostAddress& a) { keptNow.push_back(a); },
        [this] { return route; });
  }

  // A PC whose route to the internet runs through a VPN client's adapter.
  platform::FakeNetworkInterfaces interfaces{{up("127.0.0.1", "lo"), up("10.8.0.2", "VPN"),
                                              up("192.168.1.20", "Ethernet"),
                                              up("2001:db8::20", "Ethernet")}};
  std::string route = "10.8.0.2";
  std::vector<HostAddress> keptNow;
};

// The cockpit listens on IPv4: an IPv6 address would lead nowhere.
TEST_F(CockpitAddressesTest, OffersTheReachableIpv4AddressesAndAnnouncesTheRoutesFirst) {
  const CockpitAddresses chooser = addresses();
  EXPECT_EQ(chooser.offered(),
            (std::vector<HostAddress>{{"10.8.0.2", "VPN"}, {"192.168.1.20", "Ethernet"}}));
  EXPECT_EQ(chooser.announced(), (HostAddress{"10.8.0.2", "VPN"}));
}

TEST_F(CockpitAddressesTest, TheDriversChoiceIsAnnouncedAndKept) {
  CockpitAddresses chooser = addresses();
  chooser.choose({"192.168.1.20", "Ethernet"});
  EXPECT_EQ(chooser.announced(), (HostAddress{"192.168.1.20", "Ethernet"}));
  EXPECT_EQ(keptNow, (std::vector<HostAddress>{{"192.168.1.20", "Ethernet"}}));
}

TEST_F(CockpitAddressesTest, AKeptChoiceFollowsItsAdapterToANewAddressAndGivesWayWhenGone) {
  struct Case {
    const char* what;
    std::vector<InterfaceAddress> listed;
    std::string route;
    HostAddress announced;
  };
  const HostAddress kept{"192.168.1.20", "Ethernet"};
  for (const Case& c : {
           Case{"kept address still there",
                {up("10.8.0.2", "VPN"), up("192.168.1.20", "Ethernet")},
                "10.8.0.2",
                kept},
           Case{"the adapter has a new lease",
                {up("10.8.0.2", "VPN"), up("192.168.1.31", "Ethernet")},
                "10.8.0.2",
                {"192.168.1.31", "Ethernet"}},
           Case{"the adapter is gone: the route's",
                {up("10.8.0.2", "VPN"), up("172.20.0.1", "vEthernet (WSL)")},
                "10.8.0.2",
                {"10.8.0.2", "VPN"}},
           Case{"the route's is not offered: the first",
                {up("172.20.0.1", "vEthernet (WSL)"), up("10.8.0.2", "VPN")},
                "127.0.0.1",
                {"172.20.0.1", "vEthernet (WSL)"}},
           Case{"no network at all", {up("127.0.0.1", "lo")}, "127.0.0.1", {"127.0.0.1", ""}},
       }) {
    // Each case sets the list and the route before a new chooser is built from the same kept
    // address, so no case depends on the one before.
    interfaces.listed = c.listed;
    route = c.route;
    EXPECT_EQ(addresses(kept).announced(), c.announced) << c.what;
  }
  // Following an adapter or falling back is not a choice: nothing is handed to the keeper, and the
  // driver's own choice stays as it was.
  EXPECT_TRUE(keptNow.empty());
}

TEST(CockpitAddresses, WithoutTheSystemsListTheRoutesAddressIsAnnounced) {
  // A null interface list offers nothing, which leaves the route as the only source of an address.
  const CockpitAddresses chooser(nullptr, std::nullopt, {}, [] { return "192.168.1.20"; });
  EXPECT_TRUE(chooser.offered().empty());
  EXPECT_EQ(chooser.announced().address, "192.168.1.20");
}

}  // namespace
}  // namespace kandrel::testing
