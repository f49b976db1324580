// The stream overlay on the cockpit's port: open to the driver's own programs, read-only for
// everyone, and a device on the network needs a pairing for it as for the cockpit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/cockpit_client.h"
#include "cockpit/cockpit_server.h"
#include "server/field_list.h"
#include "server/server_fixture.h"

namespace kandrel::testing {
namespace {

using http::status;
using http::verb;

constexpr const char* kOverlayLive = "/overlay/live";

class StreamOverlayServerTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    cockpit = std::make_unique<CockpitServer>(
        CockpitContext{.store = store,
                       .pairing = pairing,
                       .languageCode = [] { return std::string("fra"); },
                       .programDir = "/kandrel/program",
                       .log = cockpitLog,
                       .approvals = approvals,
                       .runningJob =
                           [] {
                             return RunningJobNames{"42", "3"};
                           }},
        0);
  }

  std::uint16_t port() const { return cockpit->port(); }

  // The next answer on the socket that says something other than values.
  static std::optional<nlohmann::json> nextAnswer(LiveClient& socket) {
    std::optional<nlohmann::json> message;
    do {
      message = socket.next();
    } while (message && message->contains("values"));
    return message;
  }

  // Sends a ticket command on the socket: true when the socket took it.
  bool ticketTaken(LiveClient& socket) {
    if (!socket.send(R"({"command": "ticket1"})")) return false;
    const auto answer = nextAnswer(socket);
    return answer && answer->contains("done");
  }

  MemoryLog cockpitLog;
  PairingBook pairing;
  ApprovalBook approvals;
  std::unique_ptr<CockpitServer> cockpit;
};

TEST_F(StreamOverlayServerTest,
       FromThisComputerThePageAndLiveValuesNeedNoPairingButNoCommandIsTaken) {
  const auto page = askCockpit(port(), verb::get, "/overlay?show=delay,line&layout=bar&scale=2");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result(), status::ok);
  EXPECT_NE(page->body().find(R"(<body class="bar light" data-show="delay line" data-scale="2">)"),
            std::string::npos);
  EXPECT_EQ(page->body().find("data-options-from-address"), std::string::npos);
  EXPECT_EQ((*page)[http::field::x_frame_options], "DENY");

  LiveClient overlay(port(), kThisDevice, kOverlayLive);
  ASSERT_TRUE(overlay.open(""));
  EXPECT_EQ(overlay.nextValue("line"), "42");
  auto feed = plugin();
  ASSERT_TRUE(feed.ask(pluginLine({{0, "47"}})));
  EXPECT_EQ(overlay.nextValue("speed"), "47");

  EXPECT_FALSE(ticketTaken(overlay));
  const auto reply = feed.ask(pluginLine({}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(splitFields(*reply)[25], "0");
  // The socket stays open and live after the refusal.
  ASSERT_TRUE(feed.ask(pluginLine({{0, "48"}})));
  EXPECT_EQ(overlay.nextValue("speed"), "48");
}

TEST_F(StreamOverlayServerTest,
       PairedOrNotTheOverlaySocketTakesNoCommandAndTheCockpitsStillNeedsPairing) {
  const std::string token = pairedToken(port(), pairing.code());
  LiveClient pairedOverlay(port(), kThisDevice, kOverlayLive);
  ASSERT_TRUE(pairedOverlay.open(token));
  EXPECT_FALSE(ticketTaken(pairedOverlay));

  EXPECT_FALSE(LiveClient(port()).open(""));
  LiveClient cockpitPage(port());
  ASSERT_TRUE(cockpitPage.open(token));
  EXPECT_TRUE(ticketTaken(cockpitPage));
}

// Every check of the cockpit holds for the overlay's socket: another site's page, another port's,
// a name that is not this computer's.
TEST_F(StreamOverlayServerTest, OverlaySocketIsRefusedToOtherPagesAndForeignHosts) {
  for (const char* origin : {"http://evil.example", "http://127.0.0.1:8080", ""}) {
    EXPECT_FALSE(LiveClient(port(), kThisDevice, kOverlayLive).open("", origin)) << origin;
  }
  HttpRequest rebound = pageRequest(port(), verb::get, kOverlayLive);
  rebound.set(http::field::host, "kandrel.evil.example:" + std::to_string(port()));
  EXPECT_EQ(askCockpit(port(), rebound)->result(), status::misdirected_request);
  EXPECT_EQ(askCockpit(port(), verb::post, "/overlay")->result(), status::method_not_allowed);
}

// The overlays of this computer share the places of one pairing: a page more makes the oldest
// give way, and a paired phone still goes live beside them.
TEST_F(StreamOverlayServerTest, OverlaysOfThisComputerCountAsOnePairing) {
  constexpr std::uint16_t kGaveWay = 4000;
  std::vector<std::unique_ptr<LiveClient>> overlays;
  for (std::size_t i = 0; i <= CockpitLimits{}.liveSocketsPerPairing; ++i) {
    overlays.push_back(std::make_unique<LiveClient>(port(), kThisDevice, kOverlayLive));
    ASSERT_TRUE(overlays.back()->open("")) << i;
  }
  EXPECT_EQ(overlays.front()->closeCode(), kGaveWay);
  EXPECT_EQ(overlays.back()->nextValue("line"), "42");
  EXPECT_TRUE(LiveClient(port()).open(pairedToken(port(), pairing.code())));
}

// A device on the network: an address outside the loopback on `lo`, which only a network
// namespace of the test's own may add (ctest's cockpit.overlay_from_the_network).
TEST_F(StreamOverlayServerTest, FromTheNetworkTheOverlayNeedsAPairing) {
  if (!networkDevice) {
    GTEST_SKIP() << "needs KANDREL_TEST_NETWORK_DEVICE (cockpit.overlay_from_the_network)";
  }
  const auto device = networkDevice->to_v4();

  HttpRequest pageRequestFromDevice = pageRequest(port(), verb::get, "/overlay");
  pageRequestFromDevice.set(http::field::host, pageHost(port(), device));
  const auto page = askCockpit(port(), pageRequestFromDevice, device);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result(), status::ok);

  EXPECT_FALSE(LiveClient(port(), device, kOverlayLive).open(""));
  EXPECT_FALSE(LiveClient(port(), device, kOverlayLive).open("0123456789abcdef0123456789abcdef"));
  HttpRequest sessionRequest = pageRequest(port(), verb::get, "/session");
  sessionRequest.set(http::field::host, pageHost(port(), device));
  EXPECT_EQ(askCockpit(port(), sessionRequest, device)->result(), status::unauthorized);

  const std::string token = pairedToken(port(), pairing.code());
  LiveClient overlay(port(), device, kOverlayLive);
  ASSERT_TRUE(overlay.open(token));
  EXPECT_EQ(overlay.nextValue("tour"), "3");
  EXPECT_FALSE(ticketTaken(overlay));
  pairing.forgetDevices();
  EXPECT_TRUE(overlay.closedByServer());
}

}  // namespace
}  // namespace kandrel::testing
