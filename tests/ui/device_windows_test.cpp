// The driver's decisions on devices: the overlay's request, the Cockpit window's list and the
// settings panel's switch for every device on the network.
#include <algorithm>
#include <cstdlib>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "support/cockpit_client.h"
#include "cockpit/cockpit_server.h"
#include "context/engine_context.h"
#include "support/line_client.h"
#include "server/server_host.h"
#include "ui/cockpit_window.h"
#include "ui/device_list.h"
#include "ui/device_request_window.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/panel_fixture.h"
#include "ui/window_coordinator.h"
#include "ui/process_events_until.h"
#include "app/program_servers.h"
#include "ui/settings_panel.h"
#include "ui/window_captions.h"

namespace kandrel {
namespace {

// Plays both sides of a request: connectFrom stands for a device without needing a socket, and
// mouse clicks stand for the driver. The outcome is read from the engine's gate and approvals,
// from the settings file and from the log.
class DeviceWindowsTest : public testing::PanelFixture {
 protected:
  // In German, the language most drivers have.
  void SetUp() override {
    folder.write("auftragInfos.cfg", "linie.hof\r\ndeu\r\n");
    start();
    // The info bar is not shown here, so the job's language is applied directly.
    WindowCaptions captions(set().coordinator->captionWindows());
    engine->language.applyLanguage(captions);
    // At interval 0 the timer fires on every pass of the event loop, so no test waits for its
    // usual interval.
    testing::control<QTimer>(&request(), "checkTimer")->setInterval(0);
  }

  DeviceRequestWindow& request() { return *set().requestWindow; }
  // A device on the network connects.
  void connectFrom(const std::string& address) {
    // Called for its effect, not its answer: an address not yet decided on is entered among the
    // waiting requests, unless the driver is never to be asked.
    engine->remoteDevices.admits({address, false}, RemoteDeviceGate::Clock::now());
  }
  std::string question(const std::string& address) {
    return engine->language.textWith(TextKey::remoteDeviceAsks, address);
  }
  // Parsed from the disk at each call, so a check proves that the setting was saved and not merely
  // held in memory. A missing file reads as empty text, on which parse throws.
  nlohmann::json settingsFile() {
    return nlohmann::json::parse(folder.read("kandrel-settings.json"));
  }
  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

// One device asks: the overlay asks the driver; while a second asks too, no window covers the
// simulator (the devices wait in the Cockpit window's list).
TEST_F(DeviceWindowsTest, TheOverlayAsksAboutOneDeviceAndGivesWayWhenSeveralAsk) {
  EXPECT_FALSE(request().isVisible());
  // With nothing to ask, the window does not look every second: the book tells it.
  auto* checkTimer = testing::control<QTimer>(&request(), "checkTimer");
  // Waits until the timer is at rest, so that the window appearing next proves that a request
  // wakes it.
  ASSERT_TRUE(testing::processEventsUntil([&] { return !checkTimer->isActive(); }));
  connectFrom("192.168.1.23");
  ASSERT_TRUE(testing::processEventsUntil([&] { return request().isVisible(); }));
  EXPECT_EQ(testing::control<QLabel>(&request(), "questionLine")->text().toStdString(),
            "Ein entferntes Gerät unter 192.168.1.23 möchte sich verbinden.");
  EXPECT_EQ(testing::control<QPushButton>(&request(), "allowButton")->text().toStdString(),
            "Erlauben");

  click(testing::control<QPushButton>(&request(), "allowButton"));
  EXPECT_TRUE(engine->remoteDevices.serves({"192.168.1.23", false}));
  // Allowing a device has to last beyond this run, so the address must be in the file already.
  EXPECT_EQ(settingsFile()["allowedRemoteDevices"], nlohmann::json::parse(R"(["192.168.1.23"])"));
  EXPECT_FALSE(request().isVisible());

  connectFrom("192.168.1.24");
  ASSERT_TRUE(testing::processEventsUntil([&] { return request().isVisible(); }));
  click(testing::control<QPushButton>(&request(), "refuseButton"));
  EXPECT_FALSE(request().isVisible());
  EXPECT_FALSE(engine->remoteDevices.serves({"192.168.1.24", false}));
  EXPECT_TRUE(log.has("remote display: the driver refused 192.168.1.24"));

  connectFrom("192.168.1.25");
  ASSERT_TRUE(testing::processEventsUntil([&] { return request().isVisible(); }));
  // It comes up while the driver drives: the simulator keeps the keyboard.
  EXPECT_TRUE(request().testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(request().windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  connectFrom("192.168.1.26");
  ASSERT_TRUE(testing::processEventsUntil([&] { return !request().isVisible(); }));
  // Hiding the window decided nothing: both requests are still waiting.
  EXPECT_EQ(engine->approvals.waiting().size(), 2u);

  // The bar says so in one small line instead.
  auto* line = testing::control<QLabel>(set().infoBar, "devicesAskLine");
  set().infoBar->render();
  // Asks for the label's own state, because isVisible would also depend on whether the bar is on
  // screen.
  ASSERT_FALSE(line->isHidden());
  EXPECT_EQ(line->text().toStdString(), "2 Geräte möchten sich verbinden: Menü → Cockpit");
  // The overlay is gone, so the requests are settled straight in the book, which must clear the
  // bar's line too.
  engine->approvals.decide(RequestKind::remoteDevice, "192.168.1.25", Decision::refuse);
  engine->approvals.decide(RequestKind::remoteDevice, "192.168.1.26", Decision::refuse);
  set().infoBar->render();
  EXPECT_TRUE(line->isHidden());
  // With the last request settled the timer comes to rest again.
  EXPECT_TRUE(testing::processEventsUntil([&] { return !checkTimer->isActive(); }));
}

// The program as it runs: a device on the network (see tests/server/CMakeLists.txt) reaches the
// remote display's port and gets nothing; the overlay asks the driver; once allowed, it is served.
TEST_F(DeviceWindowsTest, AStrangerOnTheNetworkGetsNothingUntilTheDriverAllows) {
  const char* address = std::getenv("KANDREL_TEST_NETWORK_DEVICE");
  // An empty value counts as not set.
  if (!address || !*address)
    GTEST_SKIP() << "needs KANDREL_TEST_NETWORK_DEVICE (ui.network_device)";
  const auto device = boost::asio::ip::make_address(address);
  const std::uint16_t port = set().servers->servers()->remotePort();
  {
    testing::LineClient stranger(port, device);
    // The result is left aside, since the server may have ended the connection before the line
    // goes out.
    stranger.sendLine("ticket1");
    EXPECT_TRUE(stranger.closedByServer());
  }
  // Being cut off is not enough: the command must not have reached the store either.
  EXPECT_FALSE(engine->store.get(slot::cmdTicket1));
  ASSERT_TRUE(testing::processEventsUntil([&] { return request().isVisible(); }));
  // Built from the language's text, as the address differs from computer to computer.
  EXPECT_EQ(testing::control<QLabel>(&request(), "questionLine")->text().toStdString(),
            question(address));
  EXPECT_TRUE(log.has(std::string("remote display: refused a connection from ") + address));

  click(testing::control<QPushButton>(&request(), "allowButton"));
  // The refused connection is closed, so the allowed device has to connect again. The same command
  // now gets its reply and reaches the store.
  testing::LineClient allowed(port, device);
  EXPECT_EQ(allowed.ask("ticket1"), "trigger erfolgreich");
  EXPECT_TRUE(engine->store.get(slot::cmdTicket1));
}

// While the cockpit's pairing is paused, a browser that asks shows in the overlay as a device
// does; allowed there, it is paired.
TEST_F(DeviceWindowsTest, TheOverlayAsksAboutABrowserWhilePairingIsPaused) {
  namespace http = boost::beast::http;
  testing::pausePairing(engine->cockpitPairing);
  const std::uint16_t port = set().servers->cockpit()->port();
  // Pairing takes two steps here: the post files the request and returns an id, and a later get
  // with that id fetches the outcome.
  const auto asked =
      testing::askCockpit(port, testing::pageRequest(port, http::verb::post, "/ask"));
  ASSERT_TRUE(asked);
  // Accepted means that the request is waiting for the driver, not that the browser is paired.
  ASSERT_EQ(asked->result(), http::status::accepted) << asked->body();
  ASSERT_TRUE(testing::processEventsUntil([&] { return request().isVisible(); }));
  // The test's client connects over loopback, hence 127.0.0.1.
  EXPECT_EQ(testing::control<QLabel>(&request(), "questionLine")->text().toStdString(),
            "Ein Browser unter 127.0.0.1 möchte sich mit dem Cockpit koppeln.");

  click(testing::control<QPushButton>(&request(), "allowButton"));
  const std::string id = nlohmann::json::parse(asked->body())["ask"];
  const auto paired =
      testing::askCockpit(port, testing::pageRequest(port, http::verb::get, "/ask?id=" + id));
  ASSERT_TRUE(paired);
  EXPECT_EQ(paired->result(), http::status::ok);
  EXPECT_EQ(engine->cockpitPairing.pairedBrowsers().size(), 1U);
  EXPECT_TRUE(log.has("cockpit: the driver allowed the browser at 127.0.0.1 to pair"));
}

TEST_F(DeviceWindowsTest, TheCockpitWindowListsDevicesAndForgetsEachOne) {
  PairingBook& pairing = engine->cockpitPairing;
  // The browser pairs with the code currently valid; its token is kept to check at the end that
  // forgetting it takes effect.
  const std::string token = pairing.pair("10.0.0.2", pairing.code(), {}).token;
  connectFrom("192.168.1.23");
  connectFrom("192.168.1.30");
  // Now the list has one entry of each kind: a waiting device, an allowed one and a paired
  // browser.
  engine->approvals.decide(RequestKind::remoteDevice, "192.168.1.30", Decision::allow);

  testing::control<QPushButton>(set().menu, "cockpitButton")->click();
  auto* window = set().menu->findChild<CockpitWindow*>();
  ASSERT_NE(window, nullptr);
  // Buttons are named by their action and address. The lookup is repeated at each call and gives
  // null once a row is gone, so it serves for both presence and absence.
  const auto button = [&](const QString& name) {
    return testing::control<QWidget>(window, "deviceList")->findChild<QPushButton*>(name);
  };
  auto* allow = button(QStringLiteral("allowButton@192.168.1.23"));
  ASSERT_NE(allow, nullptr);
  EXPECT_NE(button(QStringLiteral("refuseButton@192.168.1.23")), nullptr);
  const auto labels = testing::control<QWidget>(window, "deviceList")->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
    return label->text().startsWith(QStringLiteral("10.0.0.2"));
  })) << "the paired browser with its times";

  click(allow);
  EXPECT_TRUE(engine->remoteDevices.serves({"192.168.1.23", false}));
  // The decision counts at once, but the row leaves the list only when the event loop runs.
  ASSERT_TRUE(testing::processEventsUntil(
      [&] { return button(QStringLiteral("allowButton@192.168.1.23")) == nullptr; }));

  click(button(QStringLiteral("forgetDeviceButton@192.168.1.30")));
  // Only the device allowed by the click above remains; the other one was forgotten.
  EXPECT_EQ(engine->remoteDevices.allowed(), std::vector<std::string>{"192.168.1.23"});
  const auto browsers = pairing.pairedBrowsers();
  // Guards the access to the first browser below.
  ASSERT_EQ(browsers.size(), 1u);
  // The browser's number follows its address in the name, so two browsers at one address would
  // still have buttons of their own.
  click(button(QStringLiteral("forgetBrowserButton@10.0.0.2#") +
               QString::number(browsers[0].number)));
  EXPECT_FALSE(pairing.knows(token));
}

// Devices that ask while the window is open get rows of their full height: the window grows
// rather than squeezing the rows, which cuts their buttons.
TEST_F(DeviceWindowsTest, TheCockpitWindowGrowsForDevicesThatAskWhileItIsOpen) {
  testing::control<QPushButton>(set().menu, "cockpitButton")->click();
  auto* window = set().menu->findChild<CockpitWindow*>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(testing::processEventsUntil([&] { return window->isVisible(); }));
  // Taken while the window is visible but before any device asks, as the measure for the growth.
  const int before = window->height();
  for (const char* address : {"192.168.1.23", "192.168.1.24", "192.168.1.25", "192.168.1.26"}) {
    connectFrom(address);
  }
  // The device that asked last is the one to wait for; its button shows that the list has caught
  // up.
  ASSERT_TRUE(testing::processEventsUntil([&] {
    return testing::control<QWidget>(window, "deviceList")
        ->findChild<QPushButton*>(QStringLiteral("allowButton@192.168.1.26"));
  }));
  // The window may grow in a later pass of the event loop than the one that adds the rows, so this
  // waits instead of checking once.
  EXPECT_TRUE(testing::processEventsUntil([&] {
    return window->height() >= window->sizeHint().height();
  })) << window->height()
      << " < " << window->sizeHint().height();
  // The check above would also pass for a window tall enough from the start; this one proves that
  // it grew.
  EXPECT_GT(window->height(), before);
}

TEST_F(DeviceWindowsTest, TheSettingsPanelSwitchesEveryDeviceOnAndKeepsIt) {
  SettingsPanel& settings = *set().settings;
  EXPECT_FALSE(testing::control<QCheckBox>(&settings, "allowEveryDeviceBox")->isChecked());
  EXPECT_EQ(testing::control<QLabel>(&settings, "allowEveryDeviceMeaning")->text().toStdString(),
            engine->language.text(TextKey::allowEveryDeviceMeaning));
  testing::control<QCheckBox>(&settings, "allowEveryDeviceBox")->setChecked(true);
  // This address never asked and was never allowed, so only the switch can let it in.
  EXPECT_TRUE(engine->remoteDevices.serves({"192.168.1.99", false}));
  EXPECT_EQ(settingsFile()["allowEveryRemoteDevice"], true);
  testing::control<QCheckBox>(&settings, "allowEveryDeviceBox")->setChecked(false);
  // Refused again, so the switch did not put the address among the allowed ones.
  EXPECT_FALSE(engine->remoteDevices.serves({"192.168.1.99", false}));
  EXPECT_EQ(settingsFile()["allowEveryRemoteDevice"], false);
}

TEST_F(DeviceWindowsTest, NeverAskRefusesUnknownDevicesWithoutAWindowAndIsKept) {
  SettingsPanel& settings = *set().settings;
  EXPECT_EQ(testing::control<QLabel>(&settings, "neverAskLabel")->text().toStdString(),
            "Nie fragen, unbekannte Geräte ablehnen");
  auto* box = testing::control<QCheckBox>(&settings, "neverAskBox");
  EXPECT_FALSE(box->isChecked());
  box->setChecked(true);
  EXPECT_EQ(settingsFile()["neverAskForDevices"], true);
  connectFrom("192.168.1.23");
  // The device is turned down without becoming a request, so there is nothing the overlay could
  // ask about.
  EXPECT_TRUE(engine->approvals.waiting().empty());
  // With the check timer at interval 0, 50 ms are ample for a window that should not appear to
  // show itself.
  QTest::qWait(50);
  EXPECT_FALSE(request().isVisible());
  box->setChecked(false);
  EXPECT_EQ(settingsFile()["neverAskForDevices"], false);
  // Clearing the box must reach the running approvals as well as the file.
  EXPECT_FALSE(engine->approvals.neverAsks());
}

}  // namespace
}  // namespace kandrel
