/*
 * Runs one table of peer addresses through deviceAddressOf and checks the text and loopback flag
 * that come back. An IPv4-mapped IPv6 peer is written as plain IPv4 and judged by the 127 range;
 * the other IPv6 rows keep their text, and of these only ::1 counts as loopback.
 */
#include <gtest/gtest.h>

#include "server/peer_address.h"

namespace kandrel {
namespace {

TEST(PeerAddressTest, OnlyTheLoopbackRangeIsThisComputer) {
  const struct {
    const char* peer;
    const char* written;
    bool loopback;
  } cases[] = {
      {"127.0.0.1", "127.0.0.1", true},
      {"127.255.255.254", "127.255.255.254", true},
      {"::1", "::1", true},
      {"::ffff:127.0.0.1", "127.0.0.1", true},
      {"::ffff:127.8.9.10", "127.8.9.10", true},
      {"126.255.255.255", "126.255.255.255", false},
      {"128.0.0.1", "128.0.0.1", false},
      {"192.0.2.2", "192.0.2.2", false},
      {"0.0.0.0", "0.0.0.0", false},
      {"::ffff:192.168.1.23", "192.168.1.23", false},
      {"::2", "::2", false},
      {"::", "::", false},
      {"::127.0.0.1", "::127.0.0.1", false},  // IPv4-compatible, not mapped: no loopback
      {"127::1", "127::1", false},            // written like the loopback range, but IPv6
      {"fe80::1", "fe80::1", false},
  };
  for (const auto& c : cases) {
    const DeviceAddress address = deviceAddressOf(boost::asio::ip::make_address(c.peer));
    EXPECT_EQ(address.text, c.written) << c.peer;
    EXPECT_EQ(address.loopback, c.loopback) << c.peer;
  }
}

}  // namespace
}  // namespace kandrel
