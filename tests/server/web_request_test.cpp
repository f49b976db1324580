/*
 * Makes sure a web page cannot operate the line ports through a browser. The first test checks the
 * line classifier alone; the others send raw bytes to the running servers, then look for a closed
 * connection, untouched stored values and the expected log lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "server/server_fixture.h"
#include "server/web_request_line.h"
#include "store/command_table.h"

namespace kandrel::testing {
namespace {

// The second list holds near misses: "Gleis 2 HTTP/" lacks a version, "12:30:00 HTTP/1.1" lacks a
// target, "Hostname: x" merely begins like a header, and the plugin line has "Host:" in a later
// field.
TEST(WebRequestLineTest, TellsABrowsersLinesFromTheProtocols) {
  for (const std::string_view line :
       {"POST / HTTP/1.1", "GET /x HTTP/1.1", "OPTIONS * HTTP/1.1", "get /a%20b HTTP/1.0",
        "Host: 127.0.0.1:4042", "host:127.0.0.1", "Origin: null", "User-Agent: Mozilla/5.0",
        "Content-Type: text/plain;charset=UTF-8", "CONTENT-LENGTH: 17"}) {
    EXPECT_TRUE(looksLikeWebRequest(line)) << line;
  }
  for (const std::string_view line :
       {"", "ticket1", "openTuer0", "Geschwindigkeit", "infosMainAnzeige", "GET", "HTTP/1.1",
        "47#####12:00:00#####Host: Hauptbahnhof", "Hauptbahnhof: Gleis 3", "Gleis 2 HTTP/",
        "12:30:00 HTTP/1.1", "Hostname: x"}) {
    EXPECT_FALSE(looksLikeWebRequest(line)) << line;
  }
}

// What a browser sends when a page posts a form, fetches with a text body, or loads an image.
struct BrowserBytes {
  std::string_view name;
  std::string_view bytes;
};

// The bodies hold real command names on lines of their own, so a port that merely skipped unknown
// header lines would run them. The form's length is exact: 7 + 1 + 9 + 1 = 18 bytes.
constexpr BrowserBytes kBrowserRequests[] = {
    {"form",
     "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: null\r\n"
     "Content-Type: text/plain\r\nContent-Length: 18\r\n\r\nticket1\nopenTuer0\n"},
    {"fetch",
     "POST /cmd HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\nAccept: */*\r\n"
     "Origin: http://localhost:8000\r\nContent-Type: text/plain;charset=UTF-8\r\n\r\n"
     "ticket1\r\nopenTuer0\r\nibisCodes\r\n"},
    {"image", "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: image/avif,*/*\r\n\r\n"},
};

class WebRequestTest : public ServerFixture {
 protected:
  // The request's connection ends unanswered and none of its lines did a thing.
  void expectRefused(std::uint16_t portNumber, std::string_view port) {
    for (const BrowserBytes& request : kBrowserRequests) {
      LineClient fresh(portNumber);
      // A failed ASSERT leaves this helper only; the calling test still goes on to the next port.
      ASSERT_TRUE(fresh.send(request.bytes)) << port << " " << request.name;
      EXPECT_TRUE(fresh.closedByServer()) << port << " " << request.name;
    }
    // Dereferenced unchecked, so both names must stay in the command table.
    EXPECT_FALSE(store.get(*commandFlagOf("ticket1"))) << port;
    EXPECT_FALSE(store.get(*commandFlagOf("openTuer0"))) << port;
    EXPECT_EQ(userInterface.postedCount(), 0u) << port;
    // Relies on the caller having stored "47" first; a request line taken for plugin data could
    // have replaced it.
    EXPECT_EQ(store.get(slot::speed), "47") << port;
  }

  // Three requests from this computer in the minute: one line.
  std::size_t refusalLines(std::string_view who) const {
    std::size_t lines = 0;
    const std::string line = std::string(who) +
                             ": refused a connection from 127.0.0.1 (a web request, not this "
                             "port's protocol)";
    // Whole lines are compared, so a changed reason or address counts as 0 and fails the test too.
    for (const std::string& event : log.events())
      if (event == line) ++lines;
    return lines;
  }
};

TEST_F(WebRequestTest, EveryLinePortClosesABrowsersRequestBeforeItsBody) {
  store.set(slot::speed, "47");
  expectRefused(host->pluginPort(), "plugin");
  expectRefused(host->toolPort(), "tool");
  expectRefused(host->remotePort(), "remote");
  EXPECT_EQ(refusalLines("plugin feed"), 1u);
  EXPECT_EQ(refusalLines("tool feed"), 1u);
  EXPECT_EQ(refusalLines("remote display"), 1u);

  // The protocols themselves go on as before.
  EXPECT_EQ(LineClient(host->remotePort()).ask("Geschwindigkeit"), "47");
}

TEST_F(WebRequestTest, AnOverlongLineIsLoggedByItsLength) {
  auto client = plugin();
  // 71680 bytes without a line feed, 6144 beyond the limit.
  ASSERT_TRUE(client.send(std::string(70 * 1024, 'x')));
  EXPECT_TRUE(client.closedByServer());
  ASSERT_TRUE(eventually([&] { return log.has("a line of more than 65536 bytes"); }));
  // No stretch of the line's content may reach the log.
  for (const std::string& event : log.events()) EXPECT_EQ(event.find("xxxx"), std::string::npos);
}

}  // namespace
}  // namespace kandrel::testing
