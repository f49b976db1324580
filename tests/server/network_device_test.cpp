// A device on the network, played by an address of this computer outside loopback: runs only in
// a network namespace of its own that has one (ctest's server.network_device).
#include <gtest/gtest.h>

#include "server/server_fixture.h"

namespace kandrel::testing {
namespace {

class NetworkDeviceTest : public ServerFixture {
 protected:
  void SetUp() override {
    if (!networkDevice) GTEST_SKIP() << "needs KANDREL_TEST_NETWORK_DEVICE (server.network_device)";
    // The fixture allows its device; here it starts unknown.
    gate.forget(networkDevice->to_string());
    startServers();
  }

  std::string address() const { return networkDevice->to_string(); }
};

TEST_F(NetworkDeviceTest, AnUnknownDeviceGetsNothingUntilTheDriverAllowsIt) {
  for (const char* command : {"infosMainAnzeige", "ticket1", "openTuer0", "geldNehmen"}) {
    auto stranger = remote();
    stranger.sendLine(command);
    EXPECT_TRUE(stranger.closedByServer()) << command;
  }
  for (const FlagId flag : kCommandFlags) EXPECT_FALSE(store.get(flag));
  const auto waiting = approvals.waiting();
  ASSERT_EQ(waiting.size(), 1u) << "asked once, however often it came";
  EXPECT_EQ(waiting[0].address, address());
  EXPECT_TRUE(log.has("remote display: refused a connection from " + address()));
  EXPECT_FALSE(log.has("remote display: connected")) << "refused before it took a place";

  // Loopback is this computer: served all along, never asked about.
  EXPECT_EQ(LineClient(host->remotePort()).ask("ticket2"), "trigger erfolgreich");

  ASSERT_TRUE(approvals.decide(RequestKind::remoteDevice, address(), Decision::allow));
  auto allowed = remote();
  EXPECT_EQ(allowed.ask("ticket1"), "trigger erfolgreich");
  EXPECT_TRUE(store.get(slot::cmdTicket1));
  EXPECT_EQ(savedDevices.back(), std::vector<std::string>{address()});

  // Forget takes the device back at once: its open connection ends.
  gate.forget(address());
  EXPECT_TRUE(allowed.closedByServer());
  EXPECT_TRUE(remote().closedByServer());
}

TEST_F(NetworkDeviceTest, ARefusedDeviceStaysOutAndEveryDeviceIsServedOnlyWhenSwitchedOn) {
  EXPECT_TRUE(remote().closedByServer());
  ASSERT_TRUE(approvals.decide(RequestKind::remoteDevice, address(), Decision::refuse));
  EXPECT_TRUE(remote().closedByServer());
  EXPECT_TRUE(approvals.waiting().empty()) << "not asked about again";

  gate.allowEveryDevice(true);
  auto client = remote();
  EXPECT_EQ(client.ask("Passagiere"), "");
  gate.allowEveryDevice(false);
  EXPECT_TRUE(client.closedByServer());
}

}  // namespace
}  // namespace kandrel::testing
