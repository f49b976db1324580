#include "cockpit/cockpit_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>

#include "cockpit/stream_overlay_page.h"
#include "server/field_list.h"
#include "server/server_fixture.h"
#include "support/cockpit_client.h"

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
    CockpitContext context{
        store,      pairing,  [] { return std::string("deu"); }, "/kandrel/program",
        cockpitLog, approvals};
    context.overlayHidden = [this] { return overlayHidden.load(); };
    cockpit = std::make_unique<CockpitServer>(std::move(context), 0, limits);
  }

  std::uint16_t port() const { return cockpit->port(); }
  std::string pair() { return pairedToken(port(), pairing.code()); }
  HttpRequest pairRequest(std::string_view code) const {
    return pageRequest(port(), verb::post, "/pair", nlohmann::json{{"code", code}}.dump());
  }

  MemoryLog cockpitLog;
  PairingBook pairing;
  ApprovalBook approvals;
  std::atomic<bool> overlayHidden{false};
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
                                         {verb::get, "/tour/index.html", status::unauthorized},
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
  // Every part of the page's script is served, in the type a browser runs.
  const std::regex scriptTag(R"re(<script src="([^"]+)">)re");
  const std::string body = page->body();
  int scripts = 0;
  for (std::sregex_iterator tag(body.begin(), body.end(), scriptTag), end; tag != end; ++tag) {
    const auto script = askCockpit(port(), verb::get, (*tag)[1].str());
    ASSERT_TRUE(script) << (*tag)[1];
    EXPECT_EQ(script->result(), status::ok) << (*tag)[1];
    EXPECT_EQ((*script)[http::field::content_type], "text/javascript; charset=utf-8") << (*tag)[1];
    ++scripts;
  }
  EXPECT_GT(scripts, 1);
  EXPECT_FALSE(LiveClient(port()).open(""));
  EXPECT_FALSE(LiveClient(port()).open("0123456789abcdef0123456789abcdef"));
}

// The token stays with the page's own origin, its port included: a cookie would go to every port of
// this computer, where any other server could take it. The page sends the token itself, in a
// header with its requests and in the live socket's list of protocols.
TEST_F(CockpitServerTest, RightCodeGivesATokenThatOnlyThePageSendsBack) {
  const auto answer = askCockpit(port(), pairRequest(pairing.code()));
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->result(), status::ok);
  EXPECT_EQ(answer->count(http::field::set_cookie), 0u);
  const std::string token = tokenOf(*answer);
  EXPECT_EQ(token.size(), 32u) << answer->body();

  const auto session = askCockpit(port(), verb::get, "/session", {}, token);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->result(), status::ok);
  EXPECT_EQ(nlohmann::json::parse(session->body())["language"], "deu");
  const auto codes = askCockpit(port(), verb::get, "/codes", {}, token);
  ASSERT_TRUE(codes);
  EXPECT_EQ(codes->result(), status::ok);
  EXPECT_TRUE(nlohmann::json::parse(codes->body())["trips"].is_array());
  LiveClient live(port());
  EXPECT_TRUE(live.open(token));
  EXPECT_EQ(live.acceptedProtocol(), "kandrel") << "a browser drops a socket that names none";

  // The same token anywhere else opens nothing: as a cookie, which a browser hands to every port
  // of the computer, under whatever name, or in the address, which lands in histories and logs.
  const std::vector<std::string> names = {"token", "kandrel_token", "kandrel_session", "kandrel",
                                          "session"};
  std::string cookies;
  for (const std::string& name : names) cookies += name + "=" + token + "; ";
  for (const std::string path : {"/session", "/codes", "/tour", "/live"}) {
    std::vector<HttpRequest> offers{pageRequest(port(), verb::get, path)};
    offers.back().set(http::field::cookie, cookies);
    for (const std::string& name : names) {
      offers.push_back(pageRequest(port(), verb::get, path + "?" + name + "=" + token));
    }
    for (HttpRequest& request : offers) {
      if (path == "/live") {
        request.set(http::field::connection, "Upgrade");
        request.set(http::field::upgrade, "websocket");
        request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
        request.set(http::field::sec_websocket_version, "13");
      }
      const auto refused = askCockpit(port(), request);
      ASSERT_TRUE(refused) << request.target();
      EXPECT_EQ(refused->result(), status::unauthorized) << request.target();
    }
  }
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
                     .log = cockpitLog,
                     .approvals = approvals,
                     .tourStatus = [] { return std::string(R"({"job":null,"stops":[]})"); },
                     .lastTourReport =
                         [&] {
                           const std::scoped_lock guard(offerLock);
                           return report;
                         },
                     .tourPage =
                         [](std::string_view name) {
                           return std::string(name == "index.html" ? "<title>Logbook</title>" : "");
                         }},
      0);
  const std::string token = pair();

  const auto tour = askCockpit(port(), verb::get, "/tour", {}, token);
  ASSERT_TRUE(tour);
  EXPECT_EQ(tour->result(), status::ok);
  const nlohmann::json status = nlohmann::json::parse(tour->body());
  EXPECT_TRUE(status["stops"].is_array());
  // A link carries no token: the pages are under an address of their own for this browser.
  const std::string pages = status.value("pages", "");
  ASSERT_TRUE(pages.starts_with("/tour/") && pages.ends_with("/") && pages.size() > 8) << pages;
  const auto follow = [&](const std::string& target,
                          const boost::asio::ip::address_v4& from = kThisDevice) {
    return askCockpit(port(), pageRequest(port(), verb::get, target), from);
  };
  const auto none = follow(pages + "report");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->result(), status::not_found);

  {
    const std::scoped_lock guard(offerLock);
    report = "<!DOCTYPE html><title>Tour report</title>";
  }
  const auto page = follow(pages + "report");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result(), status::ok);
  EXPECT_EQ(page->body(), report);
  // The report is a page of its own: it may style itself and nothing more.
  EXPECT_EQ(page->at("Content-Security-Policy"),
            "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'; "
            "frame-ancestors 'none'");

  // The report's link to the logbook, under the same policy; a page there is not is not found.
  const auto logbook = follow(pages + "index.html");
  ASSERT_TRUE(logbook);
  EXPECT_EQ(logbook->body(), "<title>Logbook</title>");
  EXPECT_EQ(logbook->at("Content-Security-Policy"), page->at("Content-Security-Policy"));
  const auto missing = follow(pages + "2026-12-15_20-05-33_42_7.html");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->result(), status::not_found);

  // Only for the browser it was given to, and only while its pairing holds.
  const auto elsewhere = follow(pages + "report", boost::asio::ip::address_v4({127, 0, 0, 2}));
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->result(), status::unauthorized);
  for (const char* unticketed : {"/tour/report", "/tour/index.html"}) {
    const auto answer = askCockpit(port(), verb::get, unticketed, {}, token);
    ASSERT_TRUE(answer) << unticketed;
    EXPECT_EQ(answer->result(), status::unauthorized) << unticketed;
  }
  pairing.forgetDevices();
  const auto forgotten = follow(pages + "report");
  ASSERT_TRUE(forgotten);
  EXPECT_EQ(forgotten->result(), status::unauthorized);
}

TEST_F(CockpitServerTest, WrongCodesAreRefusedThenRateLimited) {
  const std::string wrong = nlohmann::json{{"code", wrongCodeFor(pairing)}}.dump();
  // Five wrong codes a minute from one device; the sixth try is held back.
  for (int i = 0; i < 5; ++i) {
    const auto answer = askCockpit(port(), verb::post, "/pair", wrong);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result(), status::forbidden);
    EXPECT_TRUE(tokenOf(*answer).empty());
  }
  const auto limited =
      askCockpit(port(), verb::post, "/pair", nlohmann::json{{"code", pairing.code()}}.dump());
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->result(), status::too_many_requests);
  EXPECT_TRUE(tokenOf(*limited).empty());

  for (const char* body : {"", "{", "[1]", R"({"code": 123456})"}) {
    const auto answer = askCockpit(port(), verb::post, "/pair", body);
    ASSERT_TRUE(answer) << body;
    EXPECT_EQ(answer->result(), status::bad_request) << body;
  }
}

// Another site's page, a page on another port of this computer, and a name that was made to point
// here reach nothing; a wrong code sent that way spends none of the device's tries.
TEST_F(CockpitServerTest, OnlyThePageItselfMayPairOrGoLive) {
  const std::string token = pair();
  const auto withHeader = [](HttpRequest request, http::field field, std::string_view value) {
    if (value.empty()) {
      request.erase(field);
    } else {
      request.set(field, std::string(value));
    }
    return request;
  };
  const std::string wrong = wrongCodeFor(pairing);
  struct Case {
    const char* what;
    HttpRequest request;
    status expected;
  };
  const Case cases[] = {
      {"another site", withHeader(pairRequest(wrong), http::field::origin, "http://evil.example"),
       status::forbidden},
      {"another port", withHeader(pairRequest(wrong), http::field::origin, "http://127.0.0.1:8080"),
       status::forbidden},
      // The cockpit's port begins the other port (as 4043 begins 40430): even the right code
      // pairs no one.
      {"a port that begins with the page's",
       withHeader(pairRequest(pairing.code()), http::field::origin,
                  "http://127.0.0.1:" + std::to_string(port()) + "0"),
       status::forbidden},
      {"no origin", withHeader(pairRequest(wrong), http::field::origin, ""), status::forbidden},
      {"plain text", withHeader(pairRequest(wrong), http::field::content_type, "text/plain"),
       status::unsupported_media_type},
      {"a form",
       withHeader(pairRequest(wrong), http::field::content_type,
                  "application/x-www-form-urlencoded"),
       status::unsupported_media_type},
      {"rebound name",
       withHeader(pageRequest(port(), verb::get, "/session", {}, token), http::field::host,
                  "kandrel.evil.example:" + std::to_string(port())),
       status::misdirected_request},
      {"another address",
       withHeader(pageRequest(port(), verb::get, "/", {}), http::field::host, "10.9.8.7"),
       status::misdirected_request},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      const auto answer = askCockpit(port(), c.request);
      ASSERT_TRUE(answer) << c.what;
      EXPECT_EQ(answer->result(), c.expected) << c.what;
    }
  }
  EXPECT_FALSE(LiveClient(port()).open(token, "http://127.0.0.1:8080"));
  EXPECT_FALSE(LiveClient(port()).open(token, ""));
  EXPECT_TRUE(LiveClient(port()).open(token));
  // The loopback's names are this computer: no token, so not paired, but not refused as elsewhere.
  for (const std::string& named :
       {"localhost:" + std::to_string(port()), "LOCALHOST:" + std::to_string(port())}) {
    const auto answer = askCockpit(
        port(), withHeader(pageRequest(port(), verb::get, "/session"), http::field::host, named));
    ASSERT_TRUE(answer) << named;
    EXPECT_EQ(answer->result(), status::unauthorized) << named;
  }
  // The refused posts spent none of this device's five tries.
  EXPECT_FALSE(pairedToken(port(), pairing.code()).empty());
}

TEST_F(CockpitServerTest, EveryAnswerForbidsFramingSniffingAndOutsideSources) {
  for (const HttpRequest& request :
       {pageRequest(port(), verb::get, "/"), pageRequest(port(), verb::get, "/cockpit.js"),
        pageRequest(port(), verb::get, "/session"), pairRequest(wrongCodeFor(pairing)),
        pageRequest(port(), verb::get, "/nothing")}) {
    const auto answer = askCockpit(port(), request);
    ASSERT_TRUE(answer) << request.target();
    EXPECT_EQ((*answer)["X-Content-Type-Options"], "nosniff") << request.target();
    EXPECT_EQ((*answer)[http::field::x_frame_options], "DENY") << request.target();
    EXPECT_EQ((*answer)["Referrer-Policy"], "no-referrer") << request.target();
    const std::string policy((*answer)["Content-Security-Policy"]);
    for (const char* part : {"default-src 'none'", "script-src 'self'", "frame-ancestors 'none'",
                             "connect-src 'self' ws://127.0.0.1:"}) {
      EXPECT_NE(policy.find(part), std::string::npos) << request.target() << ": " << policy;
    }
  }
}

TEST_F(CockpitServerTest, PairedBrowserKeepsItsTokenWhenItOpensTheQrAddressAgain) {
  const std::string token = pair();
  HttpRequest again = pairRequest(pairing.code());
  again.set(http::field::authorization, "Bearer " + token);
  const auto answer = askCockpit(port(), again);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->result(), status::ok);
  EXPECT_EQ(tokenOf(*answer), token);
}

// While pairing is paused, a browser asks the driver instead: it polls with its request's id,
// and hears the driver's answer once.
TEST_F(CockpitServerTest, WhilePairingIsPausedABrowserAsksTheDriver) {
  const boost::asio::ip::address_v4 otherDevice({127, 0, 0, 2});
  const auto ask = [&](const boost::asio::ip::address_v4& from) {
    return askCockpit(port(), pageRequest(port(), verb::post, "/ask"), from);
  };
  const auto poll = [&](const std::string& id, const boost::asio::ip::address_v4& from) {
    return askCockpit(port(), pageRequest(port(), verb::get, "/ask?id=" + id), from);
  };
  const auto idOf = [](const std::optional<HttpAnswer>& answer) {
    return nlohmann::json::parse(answer->body())["ask"].get<std::string>();
  };

  const auto whileOpen = ask(kThisDevice);
  ASSERT_TRUE(whileOpen);
  EXPECT_EQ(whileOpen->result(), status::conflict);
  EXPECT_TRUE(approvals.waiting().empty());

  pausePairing(pairing);
  ASSERT_TRUE(pairing.paused());
  const auto asked = ask(kThisDevice);
  ASSERT_TRUE(asked);
  ASSERT_EQ(asked->result(), status::accepted);
  const std::string id = idOf(asked);
  EXPECT_EQ(idOf(ask(kThisDevice)), id) << "asking again is the same request";
  ASSERT_EQ(approvals.waiting().size(), 1U);
  EXPECT_EQ(approvals.waiting()[0].kind, RequestKind::cockpitBrowser);
  EXPECT_EQ(approvals.waiting()[0].address, "127.0.0.1");
  EXPECT_EQ(poll(id, kThisDevice)->result(), status::accepted);
  EXPECT_EQ(poll(id, otherDevice)->result(), status::not_found) << "only the asker hears";
  HttpRequest fromElsewhere = pageRequest(port(), verb::post, "/ask");
  fromElsewhere.set(http::field::origin, "http://evil.example");
  EXPECT_EQ(askCockpit(port(), fromElsewhere)->result(), status::forbidden);

  ASSERT_TRUE(approvals.decide(RequestKind::cockpitBrowser, "127.0.0.1", Decision::allow));
  const auto allowed = poll(id, kThisDevice);
  ASSERT_TRUE(allowed);
  ASSERT_EQ(allowed->result(), status::ok);
  EXPECT_EQ(allowed->count(http::field::set_cookie), 0u);
  const std::string token = tokenOf(*allowed);
  EXPECT_EQ(askCockpit(port(), verb::get, "/session", {}, token)->result(), status::ok);
  EXPECT_EQ(poll(id, kThisDevice)->result(), status::not_found) << "the token is given once";

  const std::string refusedId = idOf(ask(otherDevice));
  ASSERT_TRUE(approvals.decide(RequestKind::cockpitBrowser, "127.0.0.2", Decision::refuse));
  EXPECT_EQ(poll(refusedId, otherDevice)->result(), status::forbidden);
  EXPECT_EQ(ask(otherDevice)->result(), status::forbidden) << "not asked about again";
  EXPECT_TRUE(approvals.waiting().empty());

  for (const char* line : {"cockpit: the browser at 127.0.0.1 asks the driver to pair it",
                           "cockpit: the driver allowed the browser at 127.0.0.1 to pair",
                           "cockpit: the driver refused to pair the browser at 127.0.0.2"}) {
    EXPECT_TRUE(cockpitLog.has(line)) << line;
  }
}

// What the log shows of pairing: who paired, who typed wrong codes and was held back, and the
// pause; never the code nor a token.
TEST_F(CockpitServerTest, PairingsRefusalsAndLockOutsAreLoggedWithoutSecrets) {
  const std::string token = pair();
  // Six tries from this device (the sixth held back), then five from each of four more: twenty
  // wrong codes in all pause pairing.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(askCockpit(port(), pairRequest(wrongCodeFor(pairing))));
  }
  for (std::uint8_t device = 2; device <= 5; ++device) {
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(askCockpit(port(), pairRequest(wrongCodeFor(pairing)),
                             boost::asio::ip::address_v4({127, 0, 0, device})));
    }
  }
  const auto paused =
      askCockpit(port(), pairRequest(pairing.code()), boost::asio::ip::address_v4({127, 0, 0, 6}));
  ASSERT_TRUE(paused);
  EXPECT_EQ(paused->result(), status::service_unavailable);
  EXPECT_TRUE(pairing.paused());

  for (const char* line :
       {"cockpit: device at 127.0.0.1 paired",
        "cockpit: device at 127.0.0.1 typed a wrong pairing code",
        "cockpit: device at 127.0.0.1 may not pair for a minute", "cockpit: pairing paused"}) {
    EXPECT_TRUE(cockpitLog.has(line)) << line;
  }
  for (const std::string& line : cockpitLog.events()) {
    EXPECT_EQ(line.find(pairing.code()), std::string::npos) << line;
    EXPECT_EQ(line.find(token), std::string::npos) << line;
  }
}

// A device pairing sixty times and another site's page knocking leave a line each in the minute.
TEST_F(CockpitServerTest, PairingsAndRefusalsAreLoggedOncePerAddressAndMinute) {
  const boost::asio::ip::address_v4 device({127, 0, 0, 7});
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(askCockpit(port(), pairRequest(pairing.code()), device));
  HttpRequest elsewhere = pageRequest(port(), verb::post, "/pair", "{}");
  elsewhere.set(http::field::origin, "http://evil.example");
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(askCockpit(port(), elsewhere, device));
  const auto count = [&](std::string_view text) {
    const auto events = cockpitLog.events();
    return std::count_if(events.begin(), events.end(),
                         [&](const std::string& line) { return line.find(text) != line.npos; });
  };
  EXPECT_EQ(count("cockpit: device at 127.0.0.7 paired"), 1);
  EXPECT_EQ(count("cockpit: refused a connection from 127.0.0.7 (answered 403)"), 1);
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
  store.notePluginLine(std::chrono::steady_clock::now() - std::chrono::seconds(3));
  EXPECT_EQ(page.nextValue("stale"), "true");
}

// While the simulator holds the screen exclusively the page says that the overlay cannot be seen.
TEST_F(CockpitServerTest, PushTellsWhileTheOverlayCannotBeSeenOverTheSimulator) {
  LiveClient page(port());
  ASSERT_TRUE(page.open(pair()));
  EXPECT_EQ(page.nextValue("overlayHidden"), "false");
  overlayHidden = true;
  EXPECT_EQ(page.nextValue("overlayHidden"), "true");
  overlayHidden = false;
  EXPECT_EQ(page.nextValue("overlayHidden"), "false");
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

// The close code of a page that gave way to a newer one of its pairing: the page tells "too many
// pages open" by it.
constexpr std::uint16_t kGaveWay = 4000;

// One device cannot take every live place: a pairing holds four, its oldest page giving way to its
// newest. When every place is taken, a pairing holding none is refused, and one holding some
// opens in place of its oldest. The page itself is served all the while.
TEST_F(CockpitServerTest, EachPairingHoldsItsShareOfLivePagesAndItsOldestGivesWay) {
  startCockpit({.liveSockets = 8});
  const auto openPages = [&](const std::string& token, int count) {
    std::vector<std::unique_ptr<LiveClient>> pages;
    for (int i = 0; i < count; ++i) {
      pages.push_back(std::make_unique<LiveClient>(port()));
      EXPECT_TRUE(pages.back()->open(token)) << i;
    }
    return pages;
  };
  // A live page answers a message, even one that is no command.
  const auto isLive = [](LiveClient& page) {
    if (!page.send("{}")) return false;
    for (auto message = page.next(); message; message = page.next()) {
      if (message->contains("error")) return true;
    }
    return false;
  };
  const std::string first = pair();
  const auto firstPages = openPages(first, 6);
  EXPECT_EQ(firstPages[0]->closeCode(), kGaveWay);
  EXPECT_EQ(firstPages[1]->closeCode(), kGaveWay);
  for (std::size_t i = 2; i < firstPages.size(); ++i) EXPECT_TRUE(isLive(*firstPages[i])) << i;

  // A second phone goes live, and fills the places with the first.
  const std::string second = pair();
  const auto secondPages = openPages(second, 4);
  for (const auto& page : secondPages) EXPECT_TRUE(isLive(*page));

  const std::string third = pair();
  EXPECT_FALSE(LiveClient(port()).open(third));
  const auto page = askCockpit(port(), verb::get, "/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result(), status::ok);

  LiveClient again(port());
  EXPECT_TRUE(again.open(second));
  EXPECT_EQ(secondPages[0]->closeCode(), kGaveWay);
  for (std::size_t i = 1; i < secondPages.size(); ++i) EXPECT_TRUE(isLive(*secondPages[i])) << i;
}

// One device holds four pairings with four pages each; a phone at another address and this
// computer's overlay still go live, and the device's own oldest pages give way.
TEST_F(CockpitServerTest, OneAddressCannotHoldEveryLivePlace) {
  const boost::asio::ip::address_v4 hostile({127, 0, 0, 2});
  const boost::asio::ip::address_v4 phone({127, 0, 0, 3});
  const auto pairFrom = [&](const boost::asio::ip::address_v4& from) {
    const auto answer = askCockpit(port(), pairRequest(pairing.code()), from);
    return answer ? tokenOf(*answer) : std::string();
  };
  std::vector<std::unique_ptr<LiveClient>> hostilePages;
  for (int pairings = 0; pairings < 4; ++pairings) {
    const std::string token = pairFrom(hostile);
    for (int page = 0; page < 4; ++page) {
      hostilePages.push_back(std::make_unique<LiveClient>(port(), hostile));
      hostilePages.back()->open(token);
    }
  }
  LiveClient phonePage(port(), phone);
  EXPECT_TRUE(phonePage.open(pairFrom(phone)));
  EXPECT_TRUE(phonePage.nextValue("language"));
  LiveClient overlay(port(), kThisDevice, std::string(kStreamOverlayLivePath));
  EXPECT_TRUE(overlay.open(""));
  EXPECT_TRUE(overlay.nextValue("language"));
  EXPECT_EQ(hostilePages.front()->closeCode(), kGaveWay);
}

// Beast answers a bad WebSocket handshake itself; its answers carry the page's headers all the
// same.
TEST_F(CockpitServerTest, RefusedHandshakesCarryTheSecurityHeaders) {
  const std::string token = pair();
  struct Case {
    const char* what;
    const char* key;  // none when empty
    const char* version;
    status expected;
  };
  for (const Case& c :
       {Case{"no key", "", "13", status::bad_request},
        Case{"another version", "dGhlIHNhbXBsZSBub25jZQ==", "12", status::upgrade_required}}) {
    HttpRequest upgrade = pageRequest(port(), verb::get, "/live", {}, token);
    upgrade.set(http::field::connection, "Upgrade");
    upgrade.set(http::field::upgrade, "websocket");
    upgrade.set(http::field::sec_websocket_version, c.version);
    if (*c.key) upgrade.set(http::field::sec_websocket_key, c.key);
    const auto answer = askCockpit(port(), upgrade);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->result(), c.expected) << c.what;
    EXPECT_EQ((*answer)[http::field::x_frame_options], "DENY") << c.what;
    EXPECT_EQ((*answer)["X-Content-Type-Options"], "nosniff") << c.what;
    EXPECT_NE((*answer)["Content-Security-Policy"].find("frame-ancestors 'none'"),
              std::string::npos)
        << c.what;
  }
}

// A request names this cockpit in one Host, with its port and nothing after it; the policy names
// only what was checked.
TEST_F(CockpitServerTest, HostMustBeOneWithThisPortAndNothingAfterIt) {
  const std::string here = pageHost(port());
  struct Case {
    const char* what;
    std::vector<std::string> hosts;
    status expected;
  };
  for (const Case& c : std::vector<Case>{
           {"the page's own", {here}, status::unauthorized},
           {"a second host after it", {here, "evil.example"}, status::misdirected_request},
           {"text after the port", {here + "@evil.example"}, status::misdirected_request},
           {"a policy after the port",
            {"127.0.0.1:1 https://evil.example; script-src *"},
            status::misdirected_request},
           {"another port", {"127.0.0.1:1"}, status::misdirected_request},
           {"no port", {"127.0.0.1"}, status::misdirected_request},
           {"an empty port", {"127.0.0.1:"}, status::misdirected_request},
       }) {
    HttpRequest request = pageRequest(port(), verb::get, "/session");
    request.erase(http::field::host);
    for (const std::string& hostText : c.hosts) request.insert(http::field::host, hostText);
    const auto answer = askCockpit(port(), request);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->result(), c.expected) << c.what;
    const std::string policy((*answer)["Content-Security-Policy"]);
    EXPECT_EQ(policy.find("evil"), std::string::npos) << c.what << ": " << policy;
    EXPECT_EQ(policy.find("script-src *"), std::string::npos) << c.what << ": " << policy;
  }
  const auto page = askCockpit(port(), verb::get, "/");
  ASSERT_TRUE(page);
  EXPECT_NE(
      std::string((*page)["Content-Security-Policy"]).find("connect-src 'self' ws://" + here + ";"),
      std::string::npos);
}

// A phone whose request comes a moment after its connection, or slowly, is served while other
// devices keep opening connections: they are refused instead.
TEST_F(CockpitServerTest, YoungAndBusyConnectionsAreNotCutForNewcomers) {
  startCockpit({.connections = 4, .connectionsPerAddress = 2});
  boost::asio::io_context io;
  const auto connectFrom = [&](std::uint8_t device) {
    boost::asio::ip::tcp::socket socket(io);
    socket.open(boost::asio::ip::tcp::v4());
    socket.bind({boost::asio::ip::address_v4({127, 0, 0, device}), 0});
    socket.connect({boost::asio::ip::address_v4::loopback(), port()});
    return socket;
  };
  const std::string request = "GET / HTTP/1.1\r\nHost: " + pageHost(port()) + "\r\n\r\n";
  const auto answered = [&](boost::asio::ip::tcp::socket& socket, std::string_view rest) {
    boost::system::error_code error;
    boost::asio::write(socket, boost::asio::buffer(rest), error);
    std::string answer(12, '\0');
    boost::asio::read(socket, boost::asio::buffer(answer), error);
    return answer;
  };

  auto phone = connectFrom(1);
  std::this_thread::sleep_for(200ms);
  std::vector<boost::asio::ip::tcp::socket> others;
  for (std::uint8_t device = 2; device <= 9; ++device) others.push_back(connectFrom(device));
  // The server has taken the newcomers in before the phone's request comes.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(answered(phone, request), "HTTP/1.1 200");

  // Past the grace time a silent connection gives way; one whose request has begun does not.
  std::this_thread::sleep_for(2100ms);
  auto slowPhone = connectFrom(10);
  boost::asio::write(slowPhone, boost::asio::buffer(request.substr(0, 10)));
  std::this_thread::sleep_for(2500ms);
  for (std::uint8_t device = 11; device <= 18; ++device) others.push_back(connectFrom(device));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(answered(slowPhone, request.substr(10)), "HTTP/1.1 200");
}

// A device holds six connections at most (a browser opens up to six): the seventh is closed
// unserved, and once one of the six ends the device is served again.
TEST_F(CockpitServerTest, SeventhConnectionFromOneDeviceIsClosedUnserved) {
  boost::asio::io_context io;
  std::vector<boost::asio::ip::tcp::socket> held;
  for (int i = 0; i < 6; ++i) {
    held.emplace_back(io);
    held.back().connect({boost::asio::ip::address_v4::loopback(), port()});
  }
  EXPECT_FALSE(askCockpit(port(), verb::get, "/")) << "the seventh was served";
  EXPECT_TRUE(eventually([&] {
    return cockpitLog.has(
        "cockpit: refused a connection from 127.0.0.1 (no place for the address)");
  }));
  held.pop_back();
  EXPECT_TRUE(eventually([&] { return askCockpit(port(), verb::get, "/").has_value(); }));
}

// A page that takes none of its pushes (a phone on a weak link) is dropped once 64 of them wait
// beyond what the network holds, instead of being sent values minutes old from a queue that keeps
// growing: its live place comes free. The idle limit, which would drop it as well, stays far off.
TEST_F(CockpitServerTest, PageThatTakesNoPushesIsDroppedWhenItsQueueIsFull) {
  startCockpit({.liveSockets = 1, .pushInterval = 1ms, .liveIdleTime = 1h});
  const std::string token = pair();
  LiveClient unread(port());
  ASSERT_TRUE(unread.open(token));
  std::atomic<bool> pushing = true;
  // A new value at every push, large, so that the network's buffers (some MB over loopback, more
  // under Wine) are full after a few dozen pushes even when a loaded machine pushes slowly.
  std::thread values([&] {
    for (int i = 0; pushing; ++i) {
      store.set(slot::nextStop, std::to_string(i) + std::string(256'000, 'x'));
      std::this_thread::sleep_for(1ms);
    }
  });
  // Another phone: a page of the same pairing would take the place at once in any case.
  const std::string otherPhone = pair();
  EXPECT_TRUE(eventually([&] { return LiveClient(port()).open(otherPhone); }));
  pushing = false;
  values.join();
}

// The live socket's idle time (20 s, here 200 ms): a page with nothing to say is pinged half-way
// and kept while it answers; a phone gone without closing answers nothing and is dropped.
TEST_F(CockpitServerTest, IdlePageIsKeptByPingsAndAVanishedOneIsDropped) {
  startCockpit({.liveIdleTime = 200ms});
  const std::string token = pair();
  LiveClient idle(port());
  LiveClient vanished(port());
  ASSERT_TRUE(idle.open(token));
  ASSERT_TRUE(vanished.open(token));
  // Reading answers the pings: 5 s, many idle times.
  EXPECT_FALSE(idle.closedByServer());
  // Meanwhile the other page read nothing.
  EXPECT_TRUE(vanished.closedByServer());
}

// Connections from other devices that stay silent past the grace time: a paired page from another
// address still gets its answers and its live socket.
TEST_F(CockpitServerTest, SilentConnectionsFromOtherDevicesCannotLockAPageOut) {
  const std::string token = pair();
  boost::asio::io_context io;
  std::vector<boost::asio::ip::tcp::socket> idle;
  for (std::uint8_t device = 2; device <= 5; ++device) {
    for (int i = 0; i < 8; ++i) {
      idle.emplace_back(io);
      boost::asio::ip::tcp::socket& socket = idle.back();
      socket.open(boost::asio::ip::tcp::v4());
      socket.bind({boost::asio::ip::address_v4({127, 0, 0, device}), 0});
      socket.connect({boost::asio::ip::address_v4::loopback(), port()});
    }
  }
  std::this_thread::sleep_for(2100ms);
  const auto page = askCockpit(port(), verb::get, "/session", {}, token);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->result(), status::ok);
  EXPECT_TRUE(LiveClient(port()).open(token));
}

TEST_F(CockpitServerTest, RequestNotCompleteInTimeIsCutWhileBytesStillTrickle) {
  startCockpit({.requestTime = 300ms});
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::address_v4::loopback(), port()});
  const std::string header =
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(200, 'a');
  boost::system::error_code error;
  for (const char byte : header) {
    boost::asio::write(socket, boost::asio::buffer(&byte, 1), error);
    if (error) break;
    std::this_thread::sleep_for(20ms);
  }
  // Cut long before the header's four seconds of trickling were over.
  EXPECT_TRUE(error) << "the whole header went out";
}

TEST_F(CockpitServerTest, IdleHttpConnectionIsClosed) {
  startCockpit({.requestTime = 200ms});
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
