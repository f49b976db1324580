/*
 * Clicks the menu panel's buttons and checks the effects on the other windows, on the files in the
 * program's folder, on the fake desktop, the clipboard and the pairing book. SetUp starts the
 * program and speeds up the code list's reading; the tests then find buttons and labels by their
 * object names. A click is handled before it returns, so its direct effects can be checked on the
 * next line, while work done by a timer needs the event loop to run first. The finish and minimap
 * buttons are judged by the request files they leave.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QLabel>

#include "context/engine_context.h"
#include "cockpit/cockpit_server.h"
#include "ui/cockpit_window.h"
#include "ui/code_list_window.h"
#include "ui/process_events_until.h"
#include "app/program_servers.h"
#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/message_box_answer.h"
#include "ui/overlay_look.h"
#include "ui/panel_fixture.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"

namespace kandrel {
namespace {

class MenuPanelTest : public testing::PanelFixture {
 protected:
  void SetUp() override {
    start();
    // An interval of 0 lets the timer fire on each pass of the event loop, so the tests need not
    // wait out the interval the program uses.
    testing::control<QTimer>(set().codeList, "readTimer")->setInterval(0);
  }

  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  MenuPanel& menu() { return *set().menu; }
  CodeListWindow& codeList() { return *set().codeList; }
};

TEST_F(MenuPanelTest, CodeListButtonsOpenCloseAndSwitchTheGrid) {
  folder.write("auftragInfos.cfg", "linie.hof\r\n");
  folder.write("linie.hof", "[addterminus]\r\n5\r\nDepot\r\n");

  click(testing::control<QPushButton>(&menu(), "destinationCodesButton"));  // "Zielcodes"
  EXPECT_TRUE(codeList().isVisible());
  EXPECT_TRUE(testing::control<QTableWidget>(&codeList(), "destinationGrid")->isVisible());
  EXPECT_FALSE(testing::control<QTableWidget>(&codeList(), "tripGrid")->isVisible());
  // The rows come from the read timer, not from the click, so events must run until the one entry,
  // code 5 with the name Depot, is in the grid.
  ASSERT_TRUE(testing::processEventsUntil([&] {
    return testing::control<QTableWidget>(&codeList(), "destinationGrid")->rowCount() == 1;
  }));

  click(testing::control<QPushButton>(&menu(), "destinationCodesButton"));
  EXPECT_FALSE(codeList().isVisible());

  click(testing::control<QPushButton>(&menu(), "destinationCodesButton"));
  // The reading started by this opening must be over before the file is emptied below. Otherwise
  // it could still pick up the empty file, and the row count at the end would say nothing about
  // switching grids.
  ASSERT_TRUE(testing::processEventsUntil(
      [&] { return !testing::control<QTimer>(&codeList(), "readTimer")->isActive(); }));
  folder.write("linie.hof", "");  // switching grids reads nothing anew
  click(testing::control<QPushButton>(&menu(), "ibisCodesButton"));  // "IBIS-Codes"
  EXPECT_TRUE(codeList().isVisible());
  EXPECT_TRUE(testing::control<QTableWidget>(&codeList(), "tripGrid")->isVisible());
  EXPECT_FALSE(testing::control<QTableWidget>(&codeList(), "destinationGrid")->isVisible());
  // Time for a zero-interval timer to fire, had the switch started it; the destination grid still
  // holding its 1 row shows that the emptied file was not read.
  QTest::qWait(20);
  EXPECT_EQ(testing::control<QTableWidget>(&codeList(), "destinationGrid")->rowCount(), 1);

  click(testing::control<QPushButton>(&menu(), "ibisCodesButton"));
  EXPECT_FALSE(codeList().isVisible());
}

TEST_F(MenuPanelTest, OpensBelowTheBarOrAboveItAtTheScreenBottom) {
  InfoBarWindow& bar = *set().infoBar;
  bar.move(bar.x(), 0);
  menu().show();
  // With the bar's top at 0, the menu's top edge lies exactly on the bar's lower edge.
  EXPECT_EQ(menu().y(), bar.height());
  menu().hide();

  // The menu is hidden and shown again around the bar's move, since its place is checked as it
  // stands after opening. With no room below, its lower edge meets the bar's top, and it stays
  // flush with the right edge of the screen.
  const int screenHeight = screenArea().height();
  bar.move(bar.x(), screenHeight - bar.height());
  menu().show();
  EXPECT_EQ(menu().y(), screenHeight - bar.height() - menu().height());
  EXPECT_EQ(menu().x(), screenArea().width() - menu().width());
}

TEST_F(MenuPanelTest, FinishIsRefusedUntilTheTourIsComplete) {
  click(testing::control<QPushButton>(&menu(), "finishButton"));
  EXPECT_EQ(ui.messages(), std::vector<std::string>{engine->language.text(TextKey::finishFirst)});
  EXPECT_FALSE(folder.exists("abschliessen.anfrage"));
  // A refused finish leaves the button enabled, so the driver can press it again once the tour is
  // complete; an accepted one disables it.
  EXPECT_TRUE(testing::control<QPushButton>(&menu(), "finishButton")->isEnabled());
}

TEST_F(MenuPanelTest, FinishWritesTheRequestAndHidesTheJobText) {
  engine->reader().storeRecordValue(0, std::int32_t{4});  // 4 tours completed, baseline 0
  engine->store.set(slot::tankLevel, "0,42");
  set().jobText->show();

  click(testing::control<QPushButton>(&menu(), "finishButton"));
  // The request carries the tank level as it is stored, decimal comma included, and then a line
  // with 0, both ended by CR LF.
  EXPECT_EQ(folder.read("abschliessen.anfrage"), "0,42\r\n0\r\n");
  EXPECT_FALSE(testing::control<QPushButton>(&menu(), "finishButton")->isEnabled());
  EXPECT_FALSE(testing::control<QPushButton>(set().infoBar, "finishButton")
                   ->isEnabled());  // at once, not at the bar's next tick
  EXPECT_FALSE(set().jobText->isVisible());
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MenuPanelTest, FadeOutHidesTheOverlayAndKeepsTheSettingsPanel) {
  set().infoBar->show();
  menu().show();
  click(testing::control<QPushButton>(&menu(), "ibisCodesButton"));
  click(testing::control<QPushButton>(&menu(),
                                      "jobTextButton"));  // no duty roster: the job text window
  click(testing::control<QPushButton>(&menu(), "settingsButton"));
  // Both windows must be open before the fade-out, or finding the job text hidden and the settings
  // still open afterwards would prove nothing.
  ASSERT_TRUE(set().jobText->isVisible());
  ASSERT_TRUE(set().settings->isVisible());

  click(testing::control<QPushButton>(&menu(), "fadeOutButton"));
  EXPECT_FALSE(codeList().isVisible());
  EXPECT_FALSE(set().jobText->isVisible());
  EXPECT_FALSE(set().infoBar->isVisible());
  EXPECT_FALSE(menu().isVisible());
  EXPECT_TRUE(set().showButton->isVisible());
  EXPECT_TRUE(set().settings->isVisible());
}

TEST_F(MenuPanelTest, InstructionsOpenTheDutyRosterOrToggleTheJobText) {
  click(testing::control<QPushButton>(&menu(), "jobTextButton"));
  EXPECT_TRUE(set().jobText->isVisible());
  click(testing::control<QPushButton>(&menu(), "jobTextButton"));
  EXPECT_FALSE(set().jobText->isVisible());

  // The roster is written only after the program has started and the button has been used, so its
  // presence has to be noticed at the click. From then on the same button hands the PDF to the
  // desktop and leaves the job text window hidden.
  folder.write("Dienstplan.pdf", "%PDF-1.4");
  click(testing::control<QPushButton>(&menu(), "jobTextButton"));
  EXPECT_FALSE(set().jobText->isVisible());
  const auto& opened =
      static_cast<platform::FakeDesktop&>(*engine->platform.desktop).openedDocuments();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].document, folder.file("Dienstplan.pdf"));
}

TEST_F(MenuPanelTest, TourReportWritesTheLatestJournalsReportAndOpensIt) {
  // Bound once as a reference to the fake desktop's own list, so the later checks see documents
  // opened after this line.
  const auto& opened =
      static_cast<platform::FakeDesktop&>(*engine->platform.desktop).openedDocuments();
  click(testing::control<QPushButton>(&menu(),
                                      "tourReportButton"));  // no journal yet: nothing to open
  EXPECT_TRUE(opened.empty());

  std::filesystem::create_directories(folder.file("reports"));
  // A journal holds one JSON object per line; this one has just the job entry. The report takes
  // the journal's name with the ending .html, and that is the file expected to open.
  folder.write(
      "reports/2026-12-15_14-28-00_42_3.journal",
      R"({"k":"job","line":"42","tour":"3","start":"14:30","language":"deu","opened":"2026-12-15 14:28"})"
      "\n");
  click(testing::control<QPushButton>(&menu(), "tourReportButton"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].document, folder.file("reports/2026-12-15_14-28-00_42_3.html"));
  EXPECT_NE(folder.read("reports/2026-12-15_14-28-00_42_3.html").find("Tourbericht"),
            std::string::npos);
  // The report links the logbook, written with it.
  EXPECT_NE(folder.read("reports/2026-12-15_14-28-00_42_3.html").find("<a href=\"index.html\">"),
            std::string::npos);
  EXPECT_NE(folder.read("reports/index.html").find("2026-12-15_14-28-00_42_3.html"),
            std::string::npos);
}

// A driver asking for help sends the diagnostics; the pairing code stays on this computer.
TEST_F(MenuPanelTest, HelpEntriesOpenTheLogFolderAndCopyTheDiagnosticsWithoutTheCode) {
  const auto& opened =
      static_cast<platform::FakeDesktop&>(*engine->platform.desktop).openedDocuments();
  click(testing::control<QPushButton>(&menu(), "logFolderButton"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].document, folder.path());

  QString told;
  // Must be set up before the click: the message box is modal, so the click does not return until
  // the box is answered. The zero timer fires inside the box's own event loop, stores its text and
  // presses OK.
  testing::answerNextMessageBox(QMessageBox::Ok, &told);
  click(testing::control<QPushButton>(&menu(), "diagnosticsButton"));
  EXPECT_EQ(told.toStdString(), engine->language.text(TextKey::diagnosticsCopied));
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_TRUE(copied.starts_with("Kandrel diagnostics\n")) << copied;
  EXPECT_NE(copied.find(" browser cockpit: listening\n"), std::string::npos) << copied;
  EXPECT_EQ(copied.find(engine->cockpitPairing.code()), std::string::npos) << copied;
}

TEST_F(MenuPanelTest, MinimapTwiceLeavesOneEmptyRequest) {
  click(testing::control<QPushButton>(&menu(), "minimapButton"));
  click(testing::control<QPushButton>(&menu(), "minimapButton"));
  EXPECT_TRUE(folder.exists("minimap.anfrage"));
  EXPECT_EQ(folder.read("minimap.anfrage"), "");
  // The folder holding a single entry also shows that neither click left a second file beside the
  // request.
  EXPECT_EQ(folder.entryCount(), 1u);
}

TEST_F(MenuPanelTest, CloseAndSettingsGiveTheKeyboardBackToTheSimulator) {
  menu().show();
  click(testing::control<QPushButton>(&menu(), "settingsButton"));
  EXPECT_TRUE(set().settings->isVisible());
  click(testing::control<QPushButton>(&menu(), "settingsButton"));
  EXPECT_FALSE(set().settings->isVisible());
  click(testing::control<QPushButton>(&menu(), "closeButton"));
  EXPECT_FALSE(menu().isVisible());
  // The total of 3 matches the three clicks: settings opened, settings closed, menu closed.
  EXPECT_EQ(simulator->callCounts().focusSimulatorWindow, 3);
}

TEST_F(MenuPanelTest, CockpitButtonShowsTheCodeAndMakesANewOneOrForgetsDevices) {
  PairingBook& pairing = engine->cockpitPairing;
  // A device paired before the window opens; its token later tells whether the pairing survived a
  // new code and whether forgetting removed it.
  const std::string token = pairing.pair("10.0.0.2", pairing.code(), {}).token;

  click(testing::control<QPushButton>(&menu(), "cockpitButton"));
  auto* window = menu().findChild<CockpitWindow*>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(testing::control<QLabel>(window, "codeLine")->text().toStdString(), pairing.code());
  const std::string port = std::to_string(set().servers->cockpit()->port());
  // Only the end of the address is checked, such as :8080/ for port 8080; the host part is left
  // open.
  EXPECT_TRUE(testing::control<QLabel>(window, "addressLine")
                  ->text()
                  .toStdString()
                  .ends_with(":" + port + "/"));
  EXPECT_FALSE(testing::control<QLabel>(window, "qrPicture")->pixmap().isNull());

  std::string shown = pairing.code();
  // A new code may by chance equal the old one, so the button is pressed up to five times,
  // stopping at the first code that differs.
  for (int i = 0; i < 5 && shown == pairing.code(); ++i)
    click(testing::control<QPushButton>(window, "newCodeButton"));
  EXPECT_NE(shown, pairing.code());
  EXPECT_EQ(testing::control<QLabel>(window, "codeLine")->text().toStdString(), pairing.code());
  // A new code changes only what further devices must enter; the device already paired stays known
  // until it is forgotten.
  EXPECT_TRUE(pairing.knows(token));

  click(testing::control<QPushButton>(window, "forgetButton"));
  EXPECT_FALSE(pairing.knows(token));
}

TEST_F(MenuPanelTest, CockpitWindowSaysWhenPairingPausedAndANewCodeResumesIt) {
  click(testing::control<QPushButton>(&menu(), "cockpitButton"));
  auto* window = menu().findChild<CockpitWindow*>();
  ASSERT_NE(window, nullptr);
  // isHidden() asks about the label's own state, whereas isVisible() would also be false whenever
  // the window around it is not shown.
  EXPECT_TRUE(testing::control<QLabel>(window, "pausedLine")->isHidden());

  PairingBook& pairing = engine->cockpitPairing;
  // The guess must never be the real code: if that happens to be 000000, 111111 is used instead.
  const std::string wrong = pairing.code() == "000000" ? "111111" : "000000";
  // Twenty wrong codes for one code, from any addresses, pause pairing.
  for (int i = 0; i < 20; ++i) {
    pairing.pair("10.0.0." + std::to_string(i), wrong, {});
  }
  // Noticed while the window is open, without closing and opening it.
  ASSERT_TRUE(testing::processEventsUntil(
      [&] { return !testing::control<QLabel>(window, "pausedLine")->isHidden(); }));
  EXPECT_EQ(testing::control<QLabel>(window, "pausedLine")->text().toStdString(),
            engine->language.text(TextKey::cockpitPairingPaused));

  click(testing::control<QPushButton>(window, "newCodeButton"));
  // Checked without running events: the click itself hides the line, not a later refresh.
  EXPECT_TRUE(testing::control<QLabel>(window, "pausedLine")->isHidden());
  EXPECT_FALSE(pairing.paused());
}

}  // namespace
}  // namespace kandrel
