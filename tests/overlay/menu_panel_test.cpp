/*
 * Clicks the menu panel's buttons in real Qt windows and checks which windows open, close or
 * switch, and which request files appear in the folder. The fixture starts the engine on fake
 * platform parts, so opened documents, messages and calls to the simulator can be read back.
 * Requests to the career application are plain files, which makes the folder's content the result
 * to check for finishing a tour and for the minimap.
 */
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/overlay_window.h"
#include "ibis/mainu.h"
#include "overlay/auftraganzeigenu.h"
#include "overlay/einblendenu.h"
#include "overlay/einstellungenu.h"
#include "overlay/infoleisteu.h"
#include "overlay/infosu.h"
#include "panel_fixture.h"

namespace kandrel {
namespace {

class MenuPanelTest : public testing::PanelFixture {
 protected:
  void SetUp() override {
    // The windows must exist before the timer can be reached. An interval of 0 lets the code list
    // load on the next pass of the event loop instead of after a real delay.
    start();
    set().IBISListe->Timer1->setInterval(0);
  }

  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  TInfos& menu() { return *set().Infos; }
  TIBISListe& codeList() { return *set().IBISListe; }
};

TEST_F(MenuPanelTest, CodeListButtonsOpenCloseAndSwitchTheGrid) {
  folder.write("auftragInfos.cfg", "linie.hof\r\n");
  // One terminus entry, code 5 with the name Depot, gives exactly one grid row.
  folder.write("linie.hof", "[addterminus]\r\n5\r\nDepot\r\n");

  click(menu().Button1);  // "Zielcodes"
  EXPECT_TRUE(codeList().isVisible());
  EXPECT_TRUE(codeList().StringGrid1->isVisible());
  EXPECT_FALSE(codeList().StringGrid2->isVisible());
  // The list is filled by the timer and not by the click itself, so the check has to keep the
  // event loop running until the row is there.
  QTRY_COMPARE(codeList().StringGrid1->rowCount(), 1);

  click(menu().Button1);
  EXPECT_FALSE(codeList().isVisible());

  click(menu().Button1);
  // The load must be over before the file is emptied; a timer still running would read the empty
  // file and leave no row.
  QTRY_VERIFY(!codeList().Timer1->isActive());
  folder.write("linie.hof", "");  // switching grids reads nothing anew
  click(menu().Button2);          // "IBIS-Codes"
  EXPECT_TRUE(codeList().isVisible());
  EXPECT_TRUE(codeList().StringGrid2->isVisible());
  EXPECT_FALSE(codeList().StringGrid1->isVisible());
  // Gives an unwanted reload time to run. Without the wait the row count would be right simply
  // because nothing had happened yet.
  QTest::qWait(20);
  EXPECT_EQ(codeList().StringGrid1->rowCount(), 1);

  click(menu().Button2);
  EXPECT_FALSE(codeList().isVisible());
}

TEST_F(MenuPanelTest, OpensBelowTheBarOrAboveItAtTheScreenBottom) {
  TInfoleiste& bar = *set().Infoleiste;
  bar.move(bar.x(), 0);
  menu().show();
  EXPECT_EQ(menu().y(), bar.height());
  menu().hide();

  const int screenHeight = screenArea().height();
  // The bar now touches the bottom edge and leaves no room below, so the menu's lower edge has to
  // meet the bar's top.
  bar.move(bar.x(), screenHeight - bar.height());
  menu().show();
  EXPECT_EQ(menu().y(), screenHeight - bar.height() - menu().height());
  EXPECT_EQ(menu().x(), screenArea().width() - menu().width());
}

// A refusal shows a message and has no other effect: no request is written and the button stays
// usable for a later try.
TEST_F(MenuPanelTest, FinishIsRefusedUntilTheTourIsComplete) {
  click(menu().Button6);
  EXPECT_EQ(ui.messages(), std::vector<std::string>{engine->language.finishFirstText()});
  EXPECT_FALSE(folder.exists("abschliessen.anfrage"));
  EXPECT_TRUE(menu().Button6->isEnabled());
}

TEST_F(MenuPanelTest, FinishWritesTheRequestAndHidesTheJobText) {
  // Completed tours above the baseline are what lets the finish through; the test before this one
  // stores none and is refused.
  engine->reader().storeRecordValue(0, std::int32_t{4});  // 4 tours completed, baseline 0
  engine->store.set(slot::tankLevel, "0,42");
  set().AuftragAnzeige->show();

  click(menu().Button6);
  EXPECT_EQ(folder.read("abschliessen.anfrage"), "0,42\r\n0\r\n");
  EXPECT_FALSE(menu().Button6->isEnabled());
  EXPECT_FALSE(set().Infoleiste->Button1->isEnabled());  // at once, not at the bar's next tick
  EXPECT_FALSE(set().AuftragAnzeige->isVisible());
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MenuPanelTest, FadeOutHidesTheOverlayAndKeepsTheSettingsPanel) {
  set().Infoleiste->show();
  menu().show();
  click(menu().Button2);
  click(menu().Button4);  // no duty roster: the job text window
  click(menu().Button8);
  // Both windows must really be open here, or the checks after the fade-out would pass or fail for
  // the wrong reason.
  ASSERT_TRUE(set().AuftragAnzeige->isVisible());
  ASSERT_TRUE(set().Einstellungen->isVisible());

  click(menu().Button7);
  EXPECT_FALSE(codeList().isVisible());
  EXPECT_FALSE(set().AuftragAnzeige->isVisible());
  EXPECT_FALSE(set().Infoleiste->isVisible());
  EXPECT_FALSE(menu().isVisible());
  EXPECT_TRUE(set().Einblenden->isVisible());
  EXPECT_TRUE(set().Einstellungen->isVisible());
}

TEST_F(MenuPanelTest, InstructionsOpenTheDutyRosterOrToggleTheJobText) {
  click(menu().Button4);
  EXPECT_TRUE(set().AuftragAnzeige->isVisible());
  click(menu().Button4);
  EXPECT_FALSE(set().AuftragAnzeige->isVisible());

  // Once the roster exists, the same button opens it as a document and no longer touches the job
  // text window, which stays hidden from the click before.
  folder.write("Dienstplan.pdf", "%PDF-1.4");
  click(menu().Button4);
  EXPECT_FALSE(set().AuftragAnzeige->isVisible());
  const auto& opened =
      static_cast<platform::FakeDesktop&>(*engine->platform.desktop).openedDocuments();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].document, folder.file("Dienstplan.pdf"));
}

TEST_F(MenuPanelTest, MinimapTwiceLeavesOneEmptyRequest) {
  click(menu().Button9);
  click(menu().Button9);
  EXPECT_TRUE(folder.exists("minimap.anfrage"));
  EXPECT_EQ(folder.read("minimap.anfrage"), "");
  // The count also rules out a second request under another name and a leftover temporary file.
  EXPECT_EQ(folder.entryCount(), 1u);
}

TEST_F(MenuPanelTest, CloseAndSettingsGiveTheKeyboardBackToTheSimulator) {
  menu().show();
  click(menu().Button8);
  EXPECT_TRUE(set().Einstellungen->isVisible());
  click(menu().Button8);
  EXPECT_FALSE(set().Einstellungen->isVisible());
  click(menu().Button5);
  EXPECT_FALSE(menu().isVisible());
  // Three clicks give three calls: opening the settings, closing them and closing the menu each
  // hand the focus back.
  EXPECT_EQ(simulator->callCounts().focusSimulatorWindow, 3);
}

}  // namespace
}  // namespace kandrel
