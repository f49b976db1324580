// The cockpit page and the stream overlay in headless Chromium, served by a cockpit of the test's
// own: what the pages ask for and send, how they show texts from the simulator, and what they do
// when they are refused or pushed out. The test plays the driver's decisions and the plugin's
// values.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "browser_driver/browser_driver.h"
#include "support/cockpit_client.h"
#include "cockpit/cockpit_server.h"
#include "common/log/memory_log.h"
#include "store/command_table.h"
#include "support/temp_folder.h"

namespace kandrel::testing {
namespace {

using namespace std::chrono_literals;
using tools::waitFor;

// As hostile as the stop names a plugin may send.
const std::string kMarkup = "<img src=\"x\" onerror=\"document.title='run'\">";

class CockpitPageInTheBrowser : public ::testing::Test {
 protected:
  std::string address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(cockpit.port()) + path;
  }
  bool holds(const std::string& condition) { return browser.run("return " + condition) == true; }
  bool comesToHold(const std::string& condition) {
    return waitFor([&] { return holds(condition); }, 10s);
  }
  // Opens the cockpit page with the pairing code, as the QR code does, until its values are live.
  void openPairedPage() {
    browser.open(address("/#code=" + pairing.code()));
    ASSERT_TRUE(comesToHold("page.socket && page.socket.readyState === WebSocket.OPEN"));
  }

  TempFolder programFolder;
  LiveValueStore store;
  PairingBook pairing;
  ApprovalBook approvals;
  MemoryLog log;
  CockpitServer cockpit{CockpitContext{.store = store,
                                       .pairing = pairing,
                                       .languageCode = [] { return std::string("eng"); },
                                       .programDir = programFolder.path(),
                                       .log = log,
                                       .approvals = approvals,
                                       .runningJob =
                                           [] {
                                             return RunningJobNames{kMarkup, "3"};
                                           }},
                        0};
  tools::BrowserDriver browser{{}};
};

// The pads' keys come from the command table: every command a device may send has its key, and
// no key sends a name the table does not know.
TEST_F(CockpitPageInTheBrowser, ThePadsShowExactlyTheCommandTable) {
  ASSERT_NO_FATAL_FAILURE(openPairedPage());
  std::vector<std::string> expected;
  for (const CommandFlag& command : commandFlags()) expected.emplace_back(command.name);
  std::vector<std::string> shown;
  for (const auto& name :
       browser.run("return [...document.querySelectorAll('[data-command]')].map((b) => "
                   "b.dataset.command)")) {
    shown.push_back(name.get<std::string>());
  }
  std::sort(expected.begin(), expected.end());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, expected);
}

// The token goes in a header and in the live socket's protocols: never into an address the page
// fetches or connects to, where histories, proxies and logs keep it.
TEST_F(CockpitPageInTheBrowser, TheTokenIsInNoAddressThePageAsksFor) {
  ASSERT_NO_FATAL_FAILURE(openPairedPage());
  browser.click("[data-tab=tourTab]");
  browser.click("[data-tab=codesTab]");
  const std::string asked =
      "performance.getEntriesByType('resource').map((entry) => entry.name).concat(page.socket.url)";
  ASSERT_TRUE(comesToHold(asked + ".some((name) => new URL(name).pathname === '/tour')"))
      << browser.run("return " + asked).dump();
  const auto token = browser.run("return localStorage.getItem('kandrelToken')").get<std::string>();
  ASSERT_EQ(token.size(), 32u);
  for (const auto& name : browser.run("return " + asked)) {
    EXPECT_EQ(name.get<std::string>().find(token), std::string::npos) << name;
  }
}

// While pairing is paused the page asks the driver, then asks again whether the driver decided
// until the answer carries the token.
TEST_F(CockpitPageInTheBrowser, AskingTheDriverWhilePairingIsPausedPairsOnceTheDriverAllows) {
  pausePairing(pairing);
  browser.open(address("/#code=" + pairing.code()));
  ASSERT_TRUE(comesToHold("!document.getElementById('askButton').hidden"));
  browser.click("#askButton");
  ASSERT_TRUE(waitFor([&] { return approvals.waiting().size() == 1; }, 10s));
  ASSERT_TRUE(comesToHold("document.getElementById('pairingMessage').dataset.text === 'asking'"));

  EXPECT_TRUE(approvals.decide(RequestKind::cockpitBrowser, "127.0.0.1", Decision::allow));
  EXPECT_TRUE(comesToHold("page.socket && page.socket.readyState === WebSocket.OPEN"));
  EXPECT_EQ(pairing.pairedBrowsers().size(), 1u);
  EXPECT_TRUE(approvals.waiting().empty());
}

// The overlay shows the plugin's and the job's texts as text: markup in them stays letters.
TEST_F(CockpitPageInTheBrowser, TheOverlayShowsMarkupAsText) {
  store.set(slot::nextStop, kMarkup);
  store.set(slot::terminus, "Rathaus & Markt");
  browser.open(address("/overlay?show=line,next,terminus"));
  const std::string shown = nlohmann::json(kMarkup).dump();
  EXPECT_TRUE(comesToHold("document.getElementById('next').textContent === " + shown))
      << browser.run("return document.getElementById('overlay').innerHTML");
  EXPECT_TRUE(holds("document.getElementById('line').textContent === " +
                    nlohmann::json(kMarkup + " / 3").dump()));
  EXPECT_TRUE(holds("document.getElementById('terminus').textContent === 'Rathaus & Markt'"));
  EXPECT_TRUE(holds("document.querySelectorAll('#overlay img').length === 0"));
  EXPECT_NE(browser.run("return document.title"), "run");
}

// Four newer overlays of this computer take the live places of its pairing: the first page says
// so and stays away, or the pages would push each other out without end.
TEST_F(CockpitPageInTheBrowser, AnOverlayThatGaveWayStaysAway) {
  browser.open(address("/overlay?show=line"));
  ASSERT_TRUE(comesToHold("!overlay.away"));
  std::vector<std::unique_ptr<LiveClient>> newer;
  for (int i = 0; i < 4; ++i) {
    newer.push_back(std::make_unique<LiveClient>(cockpit.port(), kThisDevice, "/overlay/live"));
    ASSERT_TRUE(newer.back()->open("")) << i;
  }
  ASSERT_TRUE(comesToHold("overlay.notice === 'overlayGaveWay'"));
  EXPECT_TRUE(holds("!document.getElementById('notice').hidden"));
  // Waits longer than the page does before it connects again after Kandrel was away.
  EXPECT_EQ(newer.front()->closeCode(), std::nullopt) << "the page came back and pushed it out";
}

}  // namespace
}  // namespace kandrel::testing
