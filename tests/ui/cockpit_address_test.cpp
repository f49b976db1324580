/*
 * Checks on a computer with two networks that the Cockpit window offers the address of each, and
 * that the driver's choice reaches the address line, the QR picture and the invitation and is kept
 * over a restart. It needs the real interfaces, so it runs only where KANDREL_TEST_TWO_NETWORKS is
 * set.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "app/program_servers.h"
#include "cockpit/cockpit_server.h"
#include "context/engine_context.h"
#include "ui/cockpit_window.h"
#include "ui/menu_panel.h"
#include "ui/panel_fixture.h"

namespace kandrel {
namespace {

// A PC with a VPN client (tests/two_networks.sh): the route to the internet runs through "vpn0",
// which the phone in the home network ("home0") cannot reach.
class CockpitAddressWindowTest : public testing::PanelFixture {
 protected:
  // A skip during SetUp also keeps the test's body from running.
  void SetUp() override {
    if (!std::getenv("KANDREL_TEST_TWO_NETWORKS")) {
      GTEST_SKIP() << "runs as ui.two_networks, in a namespace of its own";
    }
  }

  // The Cockpit window, opened from the menu panel.
  CockpitWindow& openCockpit() {
    QTest::mouseClick(testing::control<QPushButton>(set().menu, "cockpitButton"), Qt::LeftButton);
    return *testing::control<CockpitWindow>(set().menu, "cockpitWindow");
  }

  std::string cockpitAddressOf(const std::string& host) {
    return "http://" + host + ":" + std::to_string(set().servers->cockpit()->port()) + "/";
  }

  static std::string addressShown(const CockpitWindow& window) {
    return testing::control<QLabel>(&window, "addressLine")->text().toStdString();
  }
};

TEST_F(CockpitAddressWindowTest, BothNetworksAreOfferedAndTheChoiceOutlivesARestart) {
  // Set before start(), so that the program comes up with the computer's real interfaces.
  ownedInterfaces_ = platform::makeSystemNetworkInterfaces();
  start();
  {
    // These references end with the block, before restart() puts new windows in place.
    CockpitWindow& window = openCockpit();
    auto& box = *testing::control<QComboBox>(&window, "cockpitAddressBox");
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0).toStdString(), "10.8.0.2 (vpn0)");
    EXPECT_EQ(box.itemText(1).toStdString(), "192.168.1.20 (home0)");
    EXPECT_TRUE(box.isEnabled());
    // The route's address until the driver chooses.
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(addressShown(window), cockpitAddressOf("10.8.0.2"));
    const auto* qrPicture = testing::control<QLabel>(&window, "qrPicture");
    const QImage before = qrPicture->pixmap().toImage();

    box.setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it.
    Q_EMIT box.activated(1);
    EXPECT_EQ(addressShown(window), cockpitAddressOf("192.168.1.20"));
    EXPECT_NE(qrPicture->pixmap().toImage(), before);
    // Position 0 means the invitation begins with this text; a missing one gives npos.
    EXPECT_EQ(set().servers->cockpitInvitation().value_or("").find(
                  "Kandrel cockpit: " + cockpitAddressOf("192.168.1.20")),
              0u);
  }

  ownedInterfaces_ = platform::makeSystemNetworkInterfaces();
  restart();
  CockpitWindow& window = openCockpit();
  EXPECT_EQ(testing::control<QComboBox>(&window, "cockpitAddressBox")->currentIndex(), 1);
  EXPECT_EQ(addressShown(window), cockpitAddressOf("192.168.1.20"));
  // Stops before the port, which the test does not fix.
  EXPECT_TRUE(log.has("browser cockpit at http://192.168.1.20:"));
}

}  // namespace
}  // namespace kandrel
