/*
 * Opens the cockpit window through the menu's button and checks its row for the overlay's address:
 * the address shown, the button's label, a usage text and what the button puts on the clipboard.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "cockpit/cockpit_server.h"
#include "context/engine_context.h"
#include "ui/cockpit_window.h"
#include "ui/menu_panel.h"
#include "ui/overlay_address_row.h"
#include "ui/panel_fixture.h"
#include "app/program_servers.h"

namespace kandrel {
namespace {

// No timers need adjusting here, since opening the window and copying both take effect within the
// click.
class OverlayAddressRowTest : public testing::PanelFixture {
 protected:
  void SetUp() override { start(); }
};

TEST_F(OverlayAddressRowTest, CockpitWindowShowsTheOverlaysAddressOnThisComputerAndCopiesIt) {
  QTest::mouseClick(testing::control<QPushButton>(set().menu, "cockpitButton"), Qt::LeftButton);
  auto* window = set().menu->findChild<CockpitWindow*>();
  ASSERT_NE(window, nullptr);
  const std::string address =
      "http://127.0.0.1:" + std::to_string(set().servers->cockpit()->port()) + "/overlay";
  EXPECT_EQ(testing::control<QLabel>(window, "overlayAddressLine")->text().toStdString(), address);
  EXPECT_EQ(testing::control<QPushButton>(window, "overlayCopyButton")->text().toStdString(),
            engine->language.text(TextKey::overlayCopy));
  EXPECT_FALSE(testing::control<QLabel>(window, "overlayUsageLine")->text().isEmpty());

  // Cleared first, so an address left on the clipboard earlier cannot make the check below pass.
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(testing::control<QPushButton>(window, "overlayCopyButton"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), address);
}

}  // namespace
}  // namespace kandrel
