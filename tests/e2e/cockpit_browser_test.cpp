// The browser cockpit in a real browser: headless Chromium opens the address of the QR code that
// Kandrel printed, shows the plugin stand-in's speed, and a ticket pressed on the page reaches the
// plugin stand-in. The stream overlay shows the running job without a pairing on this computer.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "browser_driver/browser_driver.h"
#include "common/demo_route.h"
#include "common/file_bytes.h"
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

// The address and the pairing code Kandrel printed; empty when it printed none.
struct Invitation {
  std::string address;
  std::string code;
};

Invitation invitationOf(KandrelSession& session) {
  std::smatch printed;
  std::string output;
  waitFor(
      [&] {
        output = session.kandrelOutput();
        static const std::regex kLine(R"(Kandrel cockpit: (http://\S+/) pairing code (\d{6}))");
        return std::regex_search(output, printed, kLine);
      },
      10s);
  if (printed.empty()) return {};
  return {printed[1].str(), printed[2].str()};
}

bool holds(BrowserDriver& browser, const std::string& condition) {
  return browser.run("return " + condition) == true;
}

TEST(CockpitBrowser, QrAddressShowsTheSpeedAndSellsATicket) {
  KandrelSession session;
  const Invitation invitation = invitationOf(session);
  ASSERT_FALSE(invitation.code.empty()) << session.kandrelOutput();
  const std::string qrAddress = invitation.address + "#code=" + invitation.code;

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
  // The pairing stays with this page's own origin: no cookie, which would go to every port.
  EXPECT_EQ(browser.cookies(), nlohmann::json::array());
  // The Tour tab's links carry no token; the address they lead under lets the browser in.
  browser.click("[data-tab=tourTab]");
  std::string logbook;
  ASSERT_TRUE(waitFor(
      [&] {
        logbook =
            browser.run("return document.getElementById('tourLogbook').href").get<std::string>();
        return logbook.find("/tour/") != std::string::npos;
      },
      15s));
  EXPECT_NE(browser.run(
                "return fetch(document.getElementById('tourLogbook').href).then((r) => r.status)"),
            401)
      << logbook;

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

TEST(CockpitBrowser, OverlayOnThisComputerShowsTheRunningJobLiveWithoutPairing) {
  KandrelSession session;
  ASSERT_FALSE(invitationOf(session).address.empty()) << session.kandrelOutput();
  BrowserDriver browser({.width = 1920, .height = 1080});
  browser.open("http://127.0.0.1:4043/overlay?show=line,speed&layout=bar");
  const std::string line =
      std::string(tools::demo::kLine) + " / " + std::string(tools::demo::kTour);
  EXPECT_TRUE(waitFor(
      [&] {
        return holds(browser, "document.getElementById('line').textContent === '" + line +
                                  "' && document.getElementById('speed').textContent.endsWith("
                                  "'km/h') && !document.getElementById('overlay').classList."
                                  "contains('faded')");
      },
      15s))
      << browser.run("return document.getElementById('overlay').textContent");
  EXPECT_EQ(browser.run("return document.querySelectorAll('#overlay .item').length"), 2);
  EXPECT_EQ(browser.run("return getComputedStyle(document.body).backgroundColor"),
            "rgba(0, 0, 0, 0)");
}

// What a player trips over when things go wrong: an old QR code shows the code field with the
// reason in the job's language, the keypad fits a phone in every language, once Kandrel is gone
// every value is greyed with a plain notice, and when it is back the page says it restarted.
TEST(CockpitBrowser, OldCodeKeypadInEveryLanguageKandrelGoneAndBack) {
  auto session = std::make_unique<KandrelSession>();
  const Invitation invitation = invitationOf(*session);
  ASSERT_FALSE(invitation.code.empty()) << session->kandrelOutput();
  const std::string oldCode = invitation.code == "000000" ? "111111" : "000000";

  BrowserDriver browser({});
  browser.open(invitation.address + "#code=" + oldCode + "&lang=fra");
  ASSERT_TRUE(waitFor(
      [&] { return holds(browser, "!document.getElementById('pairingMessage').hidden"); }, 10s));
  EXPECT_TRUE(holds(browser, "!document.getElementById('pairingView').hidden"));
  EXPECT_EQ(browser.run("return document.documentElement.lang"), "fr");
  EXPECT_EQ(browser.run("return document.getElementById('pairingMessage').dataset.text"),
            "outOfDate");

  browser.run("document.getElementById('codeInput').value = '" + invitation.code + "'");
  browser.click("#pairButton");
  ASSERT_TRUE(waitFor(
      [&] { return holds(browser, "!document.getElementById('cockpitView').hidden"); }, 10s));
  // The first values (with the job's language) are in: the page's language stays as set below.
  ASSERT_TRUE(waitFor(
      [&] {
        return !holds(browser, "document.getElementById('livePanel').classList.contains('old')");
      },
      10s));
  browser.click("[data-tab=ibisTab]");
  for (const char* language : {"en", "de", "es", "fr"}) {
    browser.run(std::string("page.language = '") + language + "'; applyTexts()");
    EXPECT_TRUE(holds(browser, "document.documentElement.scrollWidth <= window.innerWidth"))
        << language;
    const auto widths = browser.run(
        "return [...document.querySelectorAll('#ibisTab button:not([style])')]"
        ".map((key) => Math.round(key.getBoundingClientRect().width))");
    ASSERT_EQ(widths.size(), 16u) << language;
    for (const auto& width : widths) EXPECT_EQ(width, widths.front()) << language;
  }

  session->kandrel().kill();
  ASSERT_TRUE(waitFor(
      [&] { return holds(browser, "!document.getElementById('staleNotice').hidden"); }, 10s));
  EXPECT_TRUE(holds(browser, "document.getElementById('livePanel').classList.contains('old')"));
  EXPECT_EQ(browser.run("return getComputedStyle(document.getElementById('speed')).color"),
            browser.run("return getComputedStyle(document.querySelector('.label')).color"));

  session.reset();
  session = std::make_unique<KandrelSession>();
  ASSERT_TRUE(waitFor(
      [&] { return holds(browser, "!document.getElementById('pairingView').hidden"); }, 15s));
  EXPECT_EQ(browser.run("return document.getElementById('pairingMessage').dataset.text"),
            "restarted");
}

// The page's live socket is open.
const std::string kLive = "page.socket && page.socket.readyState === WebSocket.OPEN";

// Opens the QR address with the code and waits until the page is live.
void openLive(BrowserDriver& browser, const Invitation& invitation) {
  browser.open(invitation.address + "#code=" + invitation.code);
  ASSERT_TRUE(waitFor([&] { return holds(browser, kLive); }, 10s));
}

// A QR address opened in the tab that shows the page already differs only after '#': the page
// pairs and takes the job's language without a reload.
TEST(CockpitBrowser, NewQrAddressInTheOpenTabTakesEffect) {
  KandrelSession session;
  const Invitation invitation = invitationOf(session);
  ASSERT_FALSE(invitation.code.empty()) << session.kandrelOutput();
  BrowserDriver browser({});
  browser.open(invitation.address);
  ASSERT_TRUE(waitFor(
      [&] { return holds(browser, "!document.getElementById('pairingView').hidden"); }, 10s));

  browser.run("location.hash = '#code=" + invitation.code + "&lang=deu'");
  EXPECT_TRUE(waitFor(
      [&] { return holds(browser, "!document.getElementById('cockpitView').hidden"); }, 10s));
  EXPECT_EQ(browser.run("return document.documentElement.lang"), "de");
  EXPECT_EQ(browser.run("return location.hash"), "");
}

// Four more pages of this browser take the live places of its pairing: the first page says that
// too many are open (not that Kandrel is gone), waits, and takes its place back on a tap.
TEST(CockpitBrowser, PageThatGaveWaySaysTooManyPagesAndComesBackOnATap) {
  KandrelSession session;
  const Invitation invitation = invitationOf(session);
  ASSERT_FALSE(invitation.code.empty()) << session.kandrelOutput();
  BrowserDriver browser({});
  ASSERT_NO_FATAL_FAILURE(openLive(browser, invitation));

  browser.run("window.others = [1, 2, 3, 4].map(() => pairing.socket('/live'))");
  ASSERT_TRUE(waitFor([&] { return holds(browser, "page.crowded === 'gaveWay'"); }, 10s));
  EXPECT_EQ(browser.run("return document.getElementById('linkState').dataset.text"),
            "tooManyPages");
  EXPECT_TRUE(holds(browser, "document.getElementById('livePanel').classList.contains('old')"));
  // It does not push the others out by itself.
  std::this_thread::sleep_for(2s);
  EXPECT_TRUE(holds(browser, "others.every((socket) => socket.readyState === WebSocket.OPEN)"));

  browser.click("#speed");
  EXPECT_TRUE(waitFor([&] { return holds(browser, kLive + " && !page.crowded"); }, 10s));
  EXPECT_TRUE(
      waitFor([&] { return holds(browser, "others[0].readyState === WebSocket.CLOSED"); }, 10s));
}

// At a phone's width, in every language: no tab caption breaks inside a word (but at its soft
// hyphen), and the top bar keeps one row with its longest states.
TEST(CockpitBrowser, CaptionsKeepTheirWordsAndTheTopBarOneRow) {
  KandrelSession session;
  const Invitation invitation = invitationOf(session);
  ASSERT_FALSE(invitation.code.empty()) << session.kandrelOutput();
  BrowserDriver browser({});
  ASSERT_NO_FATAL_FAILURE(openLive(browser, invitation));
  browser.run("label(document.getElementById('awakeState'), 'wakeLock')");
  for (const char* language : {"en", "de", "es", "fr"}) {
    browser.run(std::string("page.language = '") + language + "'; applyTexts()");
    // Every word of a caption lies on one line, or on two at its soft hyphen.
    const auto brokenWords = browser.run(R"(
      const broken = [];
      for (const button of document.querySelectorAll('#tabs button')) {
        const node = button.firstChild;
        let start = 0;
        for (const word of node.textContent.split(' ')) {
          const range = document.createRange();
          range.setStart(node, start);
          range.setEnd(node, start + word.length);
          // A break before the word leaves an empty box at the end of the line above.
          const boxes = [...range.getClientRects()].filter((rect) => rect.width > 0);
          const lines = new Set(boxes.map((rect) => Math.round(rect.top)));
          // A soft hyphen may break the word once.
          if (lines.size > word.split('\u00AD').length) broken.push(word);
          start += word.length + 1;
        }
      }
      return broken;)");
    EXPECT_TRUE(brokenWords.empty()) << language << ": " << brokenWords.dump();
    EXPECT_TRUE(holds(browser, "document.documentElement.scrollWidth <= window.innerWidth"))
        << language;
    for (const char* state : {"connected", "away", "tooManyPages"}) {
      browser.run(std::string("label(document.getElementById('linkState'), '") + state + "')");
      // Each item of the bar lies beside the first, not below it, and ends before the next
      // begins; no state runs out of its room.
      EXPECT_TRUE(holds(browser,
                        "[...document.getElementById('topBar').children].map((item) => "
                        "item.getBoundingClientRect()).every((item, i, bar) => "
                        "item.top < bar[0].bottom && bar[0].top < item.bottom && "
                        "(i === 0 || bar[i - 1].right <= item.left + 0.5))"))
          << language << ", " << state;
      EXPECT_TRUE(holds(browser,
                        "['linkState', 'awakeState'].every((id) => "
                        "document.getElementById(id).scrollWidth <= "
                        "document.getElementById(id).clientWidth)"))
          << language << ", " << state;
      EXPECT_TRUE(holds(browser,
                        "document.getElementById('fullScreenButton').getBoundingClientRect().right"
                        " <= window.innerWidth"))
          << language << ", " << state;
    }
  }
}

// A web page the driver opens posts commands to the line ports, as a form, a fetch and an image
// would: the connections end before a line is taken, and neither the plugin nor the remote
// display does a thing.
TEST(CockpitBrowser, AWebPageThatPostsToTheLinePortsRaisesNothing) {
  KandrelSession session;
  ASSERT_FALSE(invitationOf(session).code.empty()) << session.kandrelOutput();
  // A page on this computer: a file, as a downloaded page is.
  const auto page = session.folder().path() / "page.html";
  std::ofstream(page) << "<!DOCTYPE html><title>page</title><body></body>";
  BrowserDriver browser({});
  browser.open("file://" + page.string());
  const long before = lastReply(session.pluginOutput());
  for (const char* port : {"4042", "4040"}) {
    const std::string url = std::string("http://127.0.0.1:") + port + "/";
    browser.run(
        "const form = document.createElement('form'); form.method = 'POST'; "
        "form.enctype = 'text/plain'; form.action = '" +
        url +
        "'; "
        "form.target = 'sink" +
        port +
        "'; const frame = document.createElement('iframe'); "
        "frame.name = 'sink" +
        port +
        "'; document.body.append(frame); "
        "const field = document.createElement('input'); "
        "field.name = 'ticket1\\nopenTuer0\\n'; form.append(field); "
        "document.body.append(form); form.submit(); return true");
    EXPECT_EQ(browser.run("return fetch('" + url +
                          "', {method: 'POST', mode: 'no-cors', "
                          "body: 'ticket1\\nopenTuer0\\nibisCodes\\n'})"
                          ".then(() => 'answered', () => 'closed')"),
              "closed")
        << port;
    browser.run("const image = new Image(); image.src = '" + url + "x'; return true");
  }
  // The plugin goes on answering, and none of its replies carries a command of the page.
  ASSERT_TRUE(waitFor([&] { return lastReply(session.pluginOutput()) > before + 5; }, 10s));
  EXPECT_TRUE(repliesWith(session.pluginOutput(), "cmdTicket1").empty()) << session.pluginOutput();
  EXPECT_TRUE(repliesWith(session.pluginOutput(), "OpenDoor").empty()) << session.pluginOutput();
  std::string log;
  EXPECT_TRUE(waitFor(
      [&] {
        log = readFileBytes(session.folder().path() / "kandrel.log").value_or("");
        return log.find("plugin feed: refused a connection from 127.0.0.1 (a web request") !=
                   std::string::npos &&
               log.find("remote display: refused a connection from 127.0.0.1 (a web request") !=
                   std::string::npos;
      },
      10s))
      << log;
}

}  // namespace
}  // namespace kandrel::e2e
