/*
 * Checks that the cockpit window opened from the menu shows the stream overlay's address and that
 * its copy button puts the same text on the clipboard.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/program_servers.h"
#include "cockpit/cockpit_server.h"
#include "context/engine_context.h"
#include "ui/cockpit_window.h"
#include "ui/menu_panel.h"
#include "ui/panel_fixture.h"
#include "ui/stream_overlay_address_row.h"

namespace kandrel {
namespace {

class StreamOverlayAddressRowTest : public testing::PanelFixture {
 protected:
  void SetUp() override { start(); }
};

TEST_F(StreamOverlayAddressRowTest, CockpitWindowShowsTheOverlaysAddressOnThisComputerAndCopiesIt) {
  QTest::mouseClick(testing::control<QPushButton>(set().menu, "cockpitButton"), Qt::LeftButton);
  // The window is looked up as a child of the menu after the click; without it the later lookups
  // would have nothing to search, so the test stops here.
  auto* window = set().menu->findChild<CockpitWindow*>();
  ASSERT_NE(window, nullptr);
  const std::string address =
      "http://127.0.0.1:" + std::to_string(set().servers->cockpit()->port()) + "/overlay";
  EXPECT_EQ(testing::control<QLabel>(window, "overlayAddressLine")->text().toStdString(), address);
  EXPECT_EQ(testing::control<QPushButton>(window, "overlayCopyButton")->text().toStdString(),
            engine->language.text(TextKey::overlayCopy));
  EXPECT_FALSE(testing::control<QLabel>(window, "overlayUsageLine")->text().isEmpty());

  // The clipboard is emptied first so that an address left there earlier cannot make the check
  // pass.
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(testing::control<QPushButton>(window, "overlayCopyButton"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), address);
}

}  // namespace
}  // namespace kandrel
