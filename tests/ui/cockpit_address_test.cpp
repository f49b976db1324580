#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "context/engine_context.h"
#include "ui/cockpit_window.h"
#include "ui/menu_panel.h"
#include "ui/panel_fixture.h"
#include "ui/server_runner.h"

namespace kandrel {
namespace {

// A PC with a VPN client (tests/two_networks.sh): the route to the internet runs through "vpn0",
// which the phone in the home network ("home0") cannot reach.
class CockpitAddressWindowTest : public testing::PanelFixture {
 protected:
  void SetUp() override {
    if (!std::getenv("KANDREL_TEST_TWO_NETWORKS")) {
      GTEST_SKIP() << "runs as ui.two_networks, in a namespace of its own";
    }
  }

  // Kandrel on this computer's own network interfaces, its Cockpit window open.
  CockpitWindow& openCockpit() {
    QTest::mouseClick(set().menu->cockpitButton, Qt::LeftButton);
    auto* window = set().menu->findChild<CockpitWindow*>();
    EXPECT_NE(window, nullptr);
    return *window;
  }

  static QComboBox& addressBox(CockpitWindow& window) {
    return *window.findChild<QComboBox*>(QStringLiteral("cockpitAddressBox"));
  }

  std::string cockpitAddressOf(const std::string& host) {
    return "http://" + host + ":" + std::to_string(set().servers->cockpit()->port()) + "/";
  }
};

TEST_F(CockpitAddressWindowTest, BothNetworksAreOfferedAndTheChoiceOutlivesARestart) {
  ownedInterfaces_ = platform::makeSystemNetworkInterfaces();
  start();
  {
    CockpitWindow& window = openCockpit();
    QComboBox& box = addressBox(window);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0).toStdString(), "10.8.0.2 (vpn0)");
    EXPECT_EQ(box.itemText(1).toStdString(), "192.168.1.20 (home0)");
    EXPECT_TRUE(box.isEnabled());
    // The route's address until the driver chooses.
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(window.addressLine->text().toStdString(), cockpitAddressOf("10.8.0.2"));
    const QImage before = window.qrPicture->pixmap().toImage();

    box.setCurrentIndex(1);
    Q_EMIT box.activated(1);
    EXPECT_EQ(window.addressLine->text().toStdString(), cockpitAddressOf("192.168.1.20"));
    EXPECT_NE(window.qrPicture->pixmap().toImage(), before);
    EXPECT_EQ(set().servers->cockpitInvitation().value_or("").find(
                  "Kandrel cockpit: " + cockpitAddressOf("192.168.1.20")),
              0u);
  }
  ownedInterfaces_ = platform::makeSystemNetworkInterfaces();
  restart();
  CockpitWindow& window = openCockpit();
  EXPECT_EQ(addressBox(window).currentIndex(), 1);
  EXPECT_EQ(window.addressLine->text().toStdString(), cockpitAddressOf("192.168.1.20"));
  EXPECT_TRUE(log.has("browser cockpit at http://192.168.1.20:"));
}

}  // namespace
}  // namespace kandrel
