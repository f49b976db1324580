/*
 * Drives the job text window within the program's full set of windows and checks its place on the
 * screen, the text it takes from auftragText.txt and what closing it does. SetUp starts the
 * program for each test, which then shows, hides or moves the window and reads its label. The file
 * has to be written before the showing that is meant to pick it up.
 */
#include <QLabel>
#include <QTest>

#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/overlay_look.h"
#include "ui/panel_fixture.h"

namespace kandrel {
namespace {

class JobTextWindowTest : public testing::PanelFixture {
 protected:
  void SetUp() override { start(); }

  JobTextWindow& jobText() { return *set().jobText; }
  std::string shownText() {
    return testing::control<QLabel>(&jobText(), "textLabel")->text().toStdString();
  }
  // Showing the window is what makes it read the file again; the tests check the label straight
  // after, without running the event loop.
  void reopen() {
    jobText().hide();
    jobText().show();
  }
};

TEST_F(JobTextWindowTest, SizedFromTheScreenLeftOfTheMenuBelowTheBar) {
  const QWidget& bar = *set().infoBar;
  jobText().show();
  EXPECT_EQ(jobText().width(), 1920 / 4);
  EXPECT_EQ(jobText().height(), 1080 / 3);
  // With a width of 1920 / 4 = 480, the right edge ends 4 pixels left of the menu.
  EXPECT_EQ(jobText().x(), set().menu->x() - 1920 / 4 - 4);
  EXPECT_EQ(jobText().y(), bar.y() + bar.height());
}

TEST_F(JobTextWindowTest, OpensAboveABarAtTheScreenBottom) {
  QWidget& bar = *set().infoBar;
  bar.move(bar.x(), 1080 - bar.height());
  jobText().show();
  EXPECT_EQ(jobText().y(), bar.y() - 1080 / 3);
  EXPECT_GE(jobText().x(), 0);
}

TEST_F(JobTextWindowTest, StaysWhereTheDriverPutItWhenRestored) {
  jobText().show();
  jobText().move(100, 500);
  minimiseAndRestore(jobText());
  EXPECT_EQ(jobText().pos(), QPoint(100, 500));
}

TEST_F(JobTextWindowTest, ShowsTheJobTextAndKeepsTheLastOneRead) {
  jobText().show();
  EXPECT_EQ(shownText(), "Kein Auftrag verfügbar.");

  // UTF-16 with byte order mark: "Linie 42\r\nÜber Nürtingen\r\n"
  std::string utf16 = "\xFF\xFE";
  for (char16_t character : std::u16string(u"Linie 42\r\nÜber Nürtingen\r\n")) {
    // Low byte first, as the mark FF FE announces: Ü, U+00DC, becomes DC 00.
    utf16 += static_cast<char>(character & 0xFF);
    utf16 += static_cast<char>(character >> 8);
  }
  folder.write("auftragText.txt", utf16);
  reopen();
  EXPECT_EQ(shownText(), "Linie 42\nÜber Nürtingen\n");

  // With the file gone, the text can only be the one kept from the last reading.
  std::filesystem::remove(folder.file("auftragText.txt"));
  reopen();
  EXPECT_EQ(shownText(), "Linie 42\nÜber Nürtingen\n");
}

TEST_F(JobTextWindowTest, TextIsNeverTakenForMarkup) {
  folder.write("auftragText.txt", "<b>Achtung</b> & <img src=x>\r\n");
  jobText().show();
  EXPECT_EQ(testing::control<QLabel>(&jobText(), "textLabel")->textFormat(), Qt::PlainText);
  EXPECT_EQ(shownText(), "<b>Achtung</b> & <img src=x>\n");
}

TEST_F(JobTextWindowTest, ClosingGivesTheKeyboardBackToTheSimulator) {
  jobText().show();
  jobText().close();
  EXPECT_FALSE(jobText().isVisible());
  EXPECT_EQ(simulator->callCounts().focusSimulatorWindow, 1);
}

}  // namespace
}  // namespace kandrel
