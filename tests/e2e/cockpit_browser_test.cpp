// The browser cockpit in a real browser: headless Chromium opens the address of the QR code that
// Kandrel printed, shows the plugin stand-in's speed, and a ticket pressed on the page reaches the
// plugin stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>

#include "browser_driver/browser_driver.h"
#include "e2e/kandrel_session.h"

namespace kandrel::e2e {
namespace {

using namespace std::chrono_literals;
using tools::BrowserDriver;
using tools::waitFor;

// The numbers of the plugin stand-in's replies that carried the flag.
std::vector<long> repliesWith(const std::string& output, const std::string& flag) {
  std::vector<long> replies;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("reply ", 0) != 0 || line.find(flag) == std::string::npos) continue;
    replies.push_back(std::stol(line.substr(6)));
  }
  return replies;
}

long lastReply(const std::string& output) {
  const auto at = output.rfind("reply ");
  return at == std::string::npos ? -1 : std::stol(output.substr(at + 6));
}

TEST(CockpitBrowser, QrAddressShowsTheSpeedAndSellsATicket) {
  KandrelSession session;
  std::smatch printed;
  std::string output;
  ASSERT_TRUE(waitFor(
      [&] {
        output = session.kandrelOutput();
        static const std::regex kLine(R"(Kandrel cockpit: (http://\S+/) pairing code (\d{6}))");
        return std::regex_search(output, printed, kLine);
      },
      10s))
      << output;
  const std::string qrAddress = printed[1].str() + "#code=" + printed[2].str();

  BrowserDriver browser({});
  browser.open(qrAddress);
  std::string speed;
  ASSERT_TRUE(waitFor(
      [&] {
        speed =
            browser.run("return document.getElementById('speed').textContent").get<std::string>();
        return !speed.empty() && speed != "–" &&
               browser.run(
                   "return document.getElementById('livePanel').classList.contains('stale')") ==
                   false;
      },
      15s))
      << "speed shown: '" << speed << "'\n"
      << session.pluginOutput();
  EXPECT_NO_THROW(std::stod(speed)) << speed;

  const long before = lastReply(session.pluginOutput());
  EXPECT_TRUE(repliesWith(session.pluginOutput(), "cmdTicket1").empty());
  browser.click("[data-tab=ticketsTab]");
  browser.click("[data-command=ticket1]");
  std::vector<long> carried;
  ASSERT_TRUE(waitFor(
      [&] {
        carried = repliesWith(session.pluginOutput(), "cmdTicket1");
        return !carried.empty();
      },
      10s))
      << session.pluginOutput();
  EXPECT_GT(carried.front(), before);
  // A one-shot command: a later reply no longer carries it.
  ASSERT_TRUE(waitFor([&] { return lastReply(session.pluginOutput()) > carried.front(); }, 10s));
  EXPECT_EQ(repliesWith(session.pluginOutput(), "cmdTicket1").size(), 1u);
}

}  // namespace
}  // namespace kandrel::e2e
