#include <gtest/gtest.h>

#include <string>

#include "server/line_framing.h"
#include "server/server_fixture.h"

namespace kandrel::testing {
namespace {

using ServerHostTest = ServerFixture;

TEST_F(ServerHostTest, StartsAndStopsAgainAndAgain) {
  for (int round = 0; round < 20; ++round) {
    auto device = remote();
    auto feed = plugin();
    ASSERT_TRUE(feed.ask(pluginLine({})));
    ASSERT_TRUE(device.ask("Passagiere"));
    host->stop();
    EXPECT_TRUE(device.closedByServer());
    EXPECT_TRUE(feed.closedByServer());
    host.reset();
    startServers();
  }
}

TEST_F(ServerHostTest, StopTwiceIsHarmless) {
  host->stop();
  host->stop();
}

TEST_F(ServerHostTest, PortInUseIsReportedAndTheOtherPortsServe) {
  ServerHost second(context(), {0, 0, host->remotePort()});
  ASSERT_EQ(second.unservedPorts().size(), 1u);
  EXPECT_EQ(second.unservedPorts()[0].role, PortRole::remoteDisplay);
  EXPECT_EQ(second.remotePort(), 0);
  EXPECT_TRUE(LineClient(second.pluginPort()).ask(pluginLine({})));
  EXPECT_TRUE(remote().ask("Passagiere"));
  // In plain words on every system (Windows' own text for it is missing under Wine). Windows
  // refuses a port that another socket holds for its exclusive use, as the first host's does, as
  // access denied.
  const std::string failed =
      "remote display cannot listen on port " + std::to_string(host->remotePort()) + ": ";
  EXPECT_TRUE(log.has(failed + "address already in use") || log.has(failed + "access denied"));
  EXPECT_NE(second.unservedPorts()[0].failure.kind, PortFailure::Kind::other);
}

TEST_F(ServerHostTest, LineAtTheLimitIsServedAndALongerOneClosesItsConnection) {
  auto client = tool();
  ASSERT_TRUE(client.sendLine(std::string(kMaxLineBytes, 'x')));
  EXPECT_TRUE(client.ask("fahrerakte"));

  ASSERT_TRUE(client.sendLine(std::string(kMaxLineBytes + 1, 'x')));
  EXPECT_TRUE(client.closedByServer());
}

TEST_F(ServerHostTest, MegabyteWithoutLineFeedClosesOnlyThatConnection) {
  const std::string megabyte(1 << 20, '5');
  auto feed = plugin();
  ASSERT_TRUE(feed.ask(pluginLine({{0, "47"}, {27, "before"}})));
  auto bystander = remote();
  ASSERT_TRUE(bystander.ask("Passagiere"));

  for (const std::uint16_t port : {host->pluginPort(), host->toolPort(), host->remotePort()}) {
    LineClient flooder(port);
    flooder.send(megabyte);  // may fail part way: the server has closed the connection
    EXPECT_TRUE(flooder.closedByServer()) << "port " << port;
  }
  // The plugin's own connection too: what it sent before stays stored.
  feed.send(megabyte);
  EXPECT_TRUE(feed.closedByServer());

  EXPECT_TRUE(eventually([&] { return store.get(slot::ibisDisplay) == "before"; }));
  EXPECT_EQ(store.get(slot::speed), "47");
  EXPECT_EQ(bystander.ask("Geschwindigkeit"), "47");
  EXPECT_TRUE(plugin().ask(pluginLine({{0, "48"}})));
  EXPECT_TRUE(tool().ask("fahrerakte"));
}

TEST_F(ServerHostTest, ManyPluginConnectionsAtOnce) {
  std::vector<std::unique_ptr<LineClient>> feeds;
  for (int i = 0; i < 12; ++i) feeds.push_back(std::make_unique<LineClient>(host->pluginPort()));
  for (auto& feed : feeds) EXPECT_TRUE(feed->ask(pluginLine({})));
}

}  // namespace
}  // namespace kandrel::testing
