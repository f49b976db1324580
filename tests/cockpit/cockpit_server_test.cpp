#include "cockpit/cockpit_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include <boost/asio/ip/tcp.hpp>

#include "cockpit/cockpit_client.h"
#include "server/field_list.h"
#include "server/server_fixture.h"

namespace kandrel::testing {
namespace {

using namespace std::chrono_literals;
using http::status;
using http::verb;

// The cockpit beside the plugin feed, over one store, both on free ports.
class CockpitServerTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    startCockpit({});
  }

  void startCockpit(CockpitLimits limits) {
    cockpit.reset();
    cockpit = std::make_unique<CockpitServer>(
        CockpitContext{store, pairing, [] { return std::string("deu"); }, "/kandrel/program"}, 0,
        limits);
  }

  std::uint16_t port() const { return cockpit->port(); }
  std::string pair() { return pairedToken(port(), pairing.code()); }

  PairingBook pairing;
  std::unique_ptr<CockpitServer> cockpit;
};

std::string wrongCodeFor(const PairingBook& pairing) {
  return pairing.code() == "000000" ? "111111" : "000000";
}

TEST_F(CockpitServerTest, PageIsOpenAndEverythingElseNeedsAToken) {
  struct Case {
    verb method;
    const char* target;
    status expected;
  };
  for (const Case& c : std::vector<Case>{{verb::get, "/", status::ok},
                                         {verb::get, "/index.html", status::ok},
                                         {verb::get, "/cockpit.js", status::ok},
                                         {verb::get, "/cockpit.css", status::ok},
                                         {verb::get, "/session", status::unauthorized},
                                         {verb::get, "/codes", status::unauthorized},
                                         {verb::get, "/tour", status::unauthorized},
                                         {verb::get, "/tour/report", status::unauthorized},
                                         {verb::get, "/live", status::unauthorized},
                                         {verb::get, "/nothing", status::not_found},
                                         {verb::get, "/../CMakeLists.txt", status::not_found},
                                         {verb::get, "/pair", status::method_not_allowed},
                                         {verb::post, "/", status::method_not_allowed}}) {
    const auto answer = askCockpit(port(), c.method, c.target);
    ASSERT_TRUE(answer) << c.target;
    EXPECT_EQ(answer->result(), c.expected) << c.target;
  }
  const auto page = askCockpit(port(), verb::get, "/");
  EXPECT_NE(page->body().find("/cockpit.js"), std::string::npos);
  EXPECT_FALSE(LiveClient(port()).open(""));
  EXPECT_FALSE(LiveClient(port()).open("0123456789abcdef0123456789abcdef"));
}

TEST_F(CockpitServerTest, RightCodeGivesAStrictHttpOnlyCookieThatOpensTheData) {
  const auto answer =
      askCockpit(port(), verb::post, "/pair", nlohmann::json{{"code", pairing.code()}}.dump());
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->result(), status::ok);
  const std::string cookie(answer->at(http::field::set_cookie));
  EXPECT_TRUE(cookie.starts_with("kandrel_session=")) << cookie;
  EXPECT_NE(cookie.find("; HttpOnly"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("; SameSite=Strict"), std::string::npos) << cookie;

  const std::string token = pair();
  ASSERT_FALSE(token.empty());
  const auto session = askCockpit(port(), verb::get, "/session", {}, token);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->result(), status::ok);
  EXPECT_EQ(nlohmann::json::parse(session->body())["language"], "deu");
  const auto codes = askCockpit(port(), verb::get, "/codes", {}, token);
  ASSERT_TRUE(codes);
  EXPECT_EQ(codes->result(), status::ok);
  EXPECT_TRUE(nlohmann::json::parse(codes->body())["trips"].is_array());
  EXPECT_TRUE(LiveClient(port()).open(token));
}

// The Tour tab's data and the last report, as the recorder offers them.
TEST_F(CockpitServerTest, TourAndLastReportAreServedToPairedBrowsers) {
  std::mutex offerLock;
  std::string report;
  cockpit.reset();
  cockpit = std::make_unique<CockpitServer>(
      CockpitContext{.store = store,
                     .pairing = pairing,
                     .languageCode = [] { return std::string("eng"); },
                     .programDir = "/kandrel/program",
                     .tourStatus = [] { return std::string(R"({"job":null,"stops":[]})"); },
                     .lastTourReport =
                         [&] {
                           const std::scoped_lock guard(offerLock);
                           return report;
                         }},
      0);
  const std::string token = pair();

  const auto tour = askCockpit(port(), verb::get, "/tour", {}, token);
  ASSERT_TRUE(tour);
  EXPECT_EQ(tour->result(), status::ok);
  EXPECT_TRUE(nlohmann::json::parse(tour->body())["stops"].is_array());
  const auto none = askCockpit(port(), verb::get, "/tour/report", {}, token);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->result(), status::not_found);

  {
    const std::scoped_lock guard(offerLock);
    report = "<!DOCTYPE html><title>Tour report</title>";
  }
  const auto page = askCockpit(port(), verb::get, "/tour/report", {}, token);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result(), status::ok);
  EXPECT_EQ(page->body(), report);
  // The report is a page of its own: it may style itself and nothing more.
  EXPECT_EQ(page->at("Content-Security-Policy"),
            "default-src 'none'; style-src 'unsafe-inline'");
}

TEST_F(CockpitServerTest, WrongCodesAreRefusedThenRateLimited) {
  const std::string wrong = nlohmann::json{{"code", wrongCodeFor(pairing)}}.dump();
  for (int i = 0; i < PairingBook::kWrongCodesPerMinute; ++i) {
    const auto answer = askCockpit(port(), verb::post, "/pair", wrong);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result(), status::forbidden);
    EXPECT_EQ(answer->count(http::field::set_cookie), 0u);
  }
  const auto limited =
      askCockpit(port(), verb::post, "/pair", nlohmann::json{{"code", pairing.code()}}.dump());
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->result(), status::too_many_requests);
  EXPECT_EQ(limited->count(http::field::set_cookie), 0u);

  for (const char* body : {"", "{", "[1]", R"({"code": 123456})"}) {
    const auto answer = askCockpit(port(), verb::post, "/pair", body);
    ASSERT_TRUE(answer) << body;
    EXPECT_EQ(answer->result(), status::bad_request) << body;
  }
}

TEST_F(CockpitServerTest, ValueFromThePluginArrivesInThePush) {
  LiveClient page(port());
  ASSERT_TRUE(page.open(pair()));
  EXPECT_EQ(page.nextValue("speed"), "");

  auto feed = plugin();
  ASSERT_TRUE(feed.ask(pluginLine({{0, "47"}, {6, "1"}})));
  EXPECT_EQ(page.nextValue("speed"), "47");
}

TEST_F(CockpitServerTest, CommandReachesExactlyOneFollowingPluginReply) {
  LiveClient page(port());
  ASSERT_TRUE(page.open(pair()));
  ASSERT_TRUE(page.send(R"({"command": "ticket1"})"));
  std::optional<nlohmann::json> message;
  do {
    message = page.next();
  } while (message && !message->contains("done"));
  ASSERT_TRUE(message);
  EXPECT_EQ((*message)["done"], "ticket1");

  auto feed = plugin();
  const auto first = feed.ask(pluginLine({}));
  const auto second = feed.ask(pluginLine({}));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(splitFields(*first)[25], "1");
  EXPECT_EQ(splitFields(*second)[25], "0");
}

TEST_F(CockpitServerTest, ValuesTurnStaleWhenThePluginFallsSilent) {
  LiveClient page(port());
  ASSERT_TRUE(page.open(pair()));
  EXPECT_EQ(page.nextValue("stale"), "true");

  auto feed = plugin();
  ASSERT_TRUE(feed.ask(pluginLine({})));
  EXPECT_EQ(page.nextValue("stale"), "false");

  // The plugin's last line, as the feed notes it, now lies past the silence limit.
  store.notePluginLine(std::chrono::steady_clock::now() - kPluginSilenceLimit);
  EXPECT_EQ(page.nextValue("stale"), "true");
}

TEST_F(CockpitServerTest, BadCommandIsAnsweredOnItsOwnSocketOnly) {
  const std::string token = pair();
  LiveClient bad(port());
  LiveClient good(port());
  ASSERT_TRUE(bad.open(token));
  ASSERT_TRUE(good.open(token));
  ASSERT_TRUE(good.next());  // the first values

  for (const char* text : {"{oops", "[]", R"({"command": 5})", R"({"command": "ticket9"})"}) {
    ASSERT_TRUE(bad.send(text));
    std::optional<nlohmann::json> message;
    do {
      message = bad.next();
    } while (message && !message->contains("error"));
    EXPECT_TRUE(message) << text;
  }
  ASSERT_TRUE(bad.send(R"({"command": "ticket2"})"));
  EXPECT_TRUE(eventually([&] { return store.get(slot::cmdTicket2); }));

  store.set(slot::delay, "+2");
  const auto message = good.next();
  ASSERT_TRUE(message);
  EXPECT_FALSE(message->contains("error"));
  EXPECT_EQ((*message)["values"]["delay"], "+2");
}

TEST_F(CockpitServerTest, OversizedRequestsAreRefused) {
  const auto bigHeader = [&] {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::address_v4::loopback(), port()});
    const std::string request =
        "GET / HTTP/1.1\r\nHost: x\r\nX-Filler: " + std::string(9 * 1024, 'a') + "\r\n\r\n";
    boost::system::error_code error;
    boost::asio::write(socket, boost::asio::buffer(request), error);
    std::string answer(64, '\0');
    const std::size_t length = socket.read_some(boost::asio::buffer(answer), error);
    return answer.substr(0, length);
  }();
  EXPECT_TRUE(bigHeader.starts_with("HTTP/1.1 431")) << bigHeader;

  const auto bigBody =
      askCockpit(port(), verb::post, "/pair", R"({"code": ")" + std::string(5000, '1') + "\"}");
  ASSERT_TRUE(bigBody);
  EXPECT_EQ(bigBody->result(), status::payload_too_large);

  LiveClient page(port());
  ASSERT_TRUE(page.open(pair()));
  ASSERT_TRUE(page.send(R"({"command": ")" + std::string(5000, 'x') + "\"}"));
  EXPECT_TRUE(page.closedByServer());
}

TEST_F(CockpitServerTest, SeventeenthConnectionIsClosedUnserved) {
  const std::string token = pair();
  std::vector<std::unique_ptr<LiveClient>> pages;
  // The pairing request's connection may still count for a moment after it closed.
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(eventually([&] {
      auto page = std::make_unique<LiveClient>(port());
      if (!page->open(token)) return false;
      pages.push_back(std::move(page));
      return true;
    })) << i;
  }
  EXPECT_FALSE(askCockpit(port(), verb::get, "/"));

  pages.pop_back();
  EXPECT_TRUE(eventually([&] { return askCockpit(port(), verb::get, "/").has_value(); }));
}

TEST_F(CockpitServerTest, IdleHttpConnectionIsClosed) {
  startCockpit({.idleHttp = 200ms});
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::address_v4::loopback(), port()});
  char byte = 0;
  boost::system::error_code error = boost::asio::error::timed_out;
  socket.async_read_some(
      boost::asio::buffer(&byte, 1),
      [&](const boost::system::error_code& readError, std::size_t) { error = readError; });
  io.run_for(kClientWait);
  EXPECT_EQ(error, boost::asio::error::eof);
}

TEST_F(CockpitServerTest, ForgottenDevicesAreDisconnectedAndMustPairAgain) {
  const std::string token = pair();
  LiveClient page(port());
  ASSERT_TRUE(page.open(token));
  pairing.forgetDevices();
  EXPECT_TRUE(page.closedByServer());
  EXPECT_EQ(askCockpit(port(), verb::get, "/session", {}, token)->result(), status::unauthorized);
}

}  // namespace
}  // namespace kandrel::testing
