/*
 * Checks how the overlay settings travel between the settings file, the panel's controls and the
 * windows on screen. Five tests write a file and call load(), then read the result from controls,
 * window positions and the save timer. Three change a control, let the timer run out and compare
 * the file text. The last two cover the panel's buttons. The file holds opacity, update rate,
 * horizontal offset, top and the small symbol, delay and speed flags, one per line, with -1 for on
 * and 0 for off.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "ui/code_list_window.h"
#include "ui/flash_window.h"
#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/message_box_answer.h"
#include "ui/overlay_look.h"
#include "ui/panel_fixture.h"
#include "ui/process_events_until.h"
#include "ui/settings_panel.h"

namespace kandrel {
namespace {

constexpr std::string_view kSettingsFile = "kdlsettings.cfg";

class SettingsPanelTest : public testing::PanelFixture {
 protected:
  // The program is already running when a test writes its file, so the test has to call load()
  // itself to have it read.
  void SetUp() override { start(); }

  SettingsPanel& panel() { return *set().settings; }
  int screenWidth() const { return screenArea().width(); }
  int screenHeight() const { return screenArea().height(); }

  // These windows follow the opacity setting together; the flash is left out because it keeps an
  // opacity of its own.
  std::vector<QWidget*> blendedWindows() {
    return {set().infoBar, set().settings, set().jobText, set().codeList, set().menu};
  }
};

TEST_F(SettingsPanelTest, OpaqueSlowestTopRightWithSmallSymbol) {
  // Opacity 255 gives 255 / 255 = 1.0, offset 0 puts the bar's right edge on the screen's, and -1
  // ticks the small symbol while the two 0 flags untick delay and speed.
  folder.write(kSettingsFile, "255\r\n200\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n");
  engine->overlaySettings.load();

  for (QWidget* window : blendedWindows()) {
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0) << window->metaObject()->className();
  }
  EXPECT_NEAR(set().flash->windowOpacity(), 100 / 255.0, 0.01) << "the flash keeps its own";
  EXPECT_EQ(testing::control<QSlider>(&panel(), "updateRateSlider")->value(), 200);
  const QWidget& bar = *set().infoBar;
  EXPECT_EQ(bar.pos(), QPoint(screenWidth() - bar.width(), 0));
  EXPECT_EQ(set().menu->pos(), QPoint(screenWidth() - set().menu->width(), bar.height()));
  EXPECT_TRUE(testing::control<QCheckBox>(&panel(), "smallSymbolBox")->isChecked());
  EXPECT_FALSE(testing::control<QCheckBox>(&panel(), "showDelayBox")->isChecked());
  EXPECT_FALSE(testing::control<QCheckBox>(&panel(), "showSpeedBox")->isChecked());
  EXPECT_TRUE(folder.exists(kSettingsFile));
}

TEST_F(SettingsPanelTest, PositionsArePulledOntoTheScreen) {
  // The first four values lie outside their ranges and move to the nearest limit: 10 to 50, 999 to
  // 209. The offset counts from the right edge and is negative to the left, so -99999 stops at bar
  // width minus screen width, which leaves the bar at x = 0.
  folder.write(kSettingsFile, "10\r\n999\r\n-99999\r\n99999\r\n0\r\n-1\r\n-1\r\n");
  engine->overlaySettings.load();

  const QWidget& bar = *set().infoBar;
  EXPECT_EQ(testing::control<QSlider>(&panel(), "opacitySlider")->value(), 50);
  EXPECT_EQ(testing::control<QSlider>(&panel(), "updateRateSlider")->value(), 209);
  EXPECT_EQ(testing::control<QSlider>(&panel(), "horizontalOffsetSlider")->value(),
            bar.width() - screenWidth());
  EXPECT_EQ(testing::control<QSlider>(&panel(), "topSlider")->value(),
            screenHeight() - bar.height());
  EXPECT_EQ(bar.pos(), QPoint(0, screenHeight() - bar.height()));
  EXPECT_EQ(set().menu->y(), bar.y() - set().menu->height()) << "the menu opens above the bar";
  EXPECT_NEAR(bar.windowOpacity(), 50 / 255.0, 0.01);
}

TEST_F(SettingsPanelTest, SixLinesSetWhatTheyHoldThenTheFileIsDeleted) {
  // The seventh line, for the speed, is absent, so that box keeps its tick. The words true and
  // FALSE are accepted as flags beside -1 and 0.
  folder.write(kSettingsFile, "100\r\n205\r\n-10\r\n20\r\ntrue\r\nFALSE\r\n");
  engine->overlaySettings.load();

  EXPECT_EQ(testing::control<QSlider>(&panel(), "opacitySlider")->value(), 100);
  EXPECT_EQ(testing::control<QSlider>(&panel(), "updateRateSlider")->value(), 205);
  EXPECT_EQ(testing::control<QSlider>(&panel(), "horizontalOffsetSlider")->value(), -10);
  EXPECT_EQ(testing::control<QSlider>(&panel(), "topSlider")->value(), 20);
  EXPECT_TRUE(testing::control<QCheckBox>(&panel(), "smallSymbolBox")->isChecked());
  EXPECT_FALSE(testing::control<QCheckBox>(&panel(), "showDelayBox")->isChecked());
  EXPECT_TRUE(testing::control<QCheckBox>(&panel(), "showSpeedBox")->isChecked());
  EXPECT_FALSE(folder.exists(kSettingsFile));
  EXPECT_TRUE(testing::control<QTimer>(&panel(), "saveTimer")->isActive())
      << "a new file follows with the values of the moment";
}

TEST_F(SettingsPanelTest, ABadPositionStopsTheLoadingThere) {
  // Loading ends at the second line because "schnell" is no number, so the valid -10 and -1 after
  // it must not arrive. The opacity of 204 equals the starting value, so even the line before the
  // stop changes nothing and no save is started.
  folder.write(kSettingsFile, "204\r\nschnell\r\n-10\r\n20\r\n-1\r\n0\r\n0\r\n");
  engine->overlaySettings.load();

  EXPECT_EQ(testing::control<QSlider>(&panel(), "horizontalOffsetSlider")->value(), 0);
  EXPECT_FALSE(testing::control<QCheckBox>(&panel(), "smallSymbolBox")->isChecked());
  EXPECT_FALSE(folder.exists(kSettingsFile));
  EXPECT_FALSE(testing::control<QTimer>(&panel(), "saveTimer")->isActive())
      << "nothing changed, so the next change saves";
}

TEST_F(SettingsPanelTest, AShortFileIsIgnoredAndKept) {
  // Four lines are too few for even the first to count: the opacity keeps its starting value of
  // 204 instead of becoming 100.
  folder.write(kSettingsFile, "100\r\n200\r\n-10\r\n20\r\n");
  engine->overlaySettings.load();

  EXPECT_EQ(testing::control<QSlider>(&panel(), "opacitySlider")->value(), 204);
  EXPECT_EQ(testing::control<QSlider>(&panel(), "horizontalOffsetSlider")->value(), 0);
  EXPECT_TRUE(folder.exists(kSettingsFile));
  EXPECT_FALSE(testing::control<QTimer>(&panel(), "saveTimer")->isActive());
}

TEST_F(SettingsPanelTest, SavedValuesLoadBack) {
  testing::control<QTimer>(&panel(), "saveTimer")->setInterval(1);
  testing::control<QSlider>(&panel(), "opacitySlider")->setValue(120);
  testing::control<QSlider>(&panel(), "updateRateSlider")->setValue(203);
  testing::control<QSlider>(&panel(), "horizontalOffsetSlider")->setValue(-5);
  testing::control<QSlider>(&panel(), "topSlider")->setValue(7);
  testing::control<QCheckBox>(&panel(), "smallSymbolBox")->setChecked(true);
  testing::control<QCheckBox>(&panel(), "showDelayBox")->setChecked(false);
  ASSERT_TRUE(testing::processEventsUntil([&] { return folder.exists(kSettingsFile); }));
  EXPECT_EQ(folder.read(kSettingsFile), "120\r\n203\r\n-5\r\n7\r\n-1\r\n0\r\n-1\r\n");
  EXPECT_FALSE(testing::control<QTimer>(&panel(), "saveTimer")->isActive());

  // These controls are moved away from their saved values, so the checks after load() pass only if
  // the file was really applied.
  testing::control<QSlider>(&panel(), "opacitySlider")->setValue(60);
  testing::control<QSlider>(&panel(), "topSlider")->setValue(0);
  testing::control<QCheckBox>(&panel(), "smallSymbolBox")->setChecked(false);
  testing::control<QCheckBox>(&panel(), "showDelayBox")->setChecked(true);
  engine->overlaySettings.load();
  EXPECT_EQ(testing::control<QSlider>(&panel(), "opacitySlider")->value(), 120);
  EXPECT_EQ(testing::control<QSlider>(&panel(), "topSlider")->value(), 7);
  EXPECT_EQ(set().infoBar->y(), 7);
  EXPECT_TRUE(testing::control<QCheckBox>(&panel(), "smallSymbolBox")->isChecked());
  EXPECT_FALSE(testing::control<QCheckBox>(&panel(), "showDelayBox")->isChecked());
}

TEST_F(SettingsPanelTest, TwoChangesWithinASecondAreSavedOnce) {
  testing::control<QTimer>(&panel(), "saveTimer")->setInterval(300);
  QSignalSpy saves(testing::control<QTimer>(&panel(), "saveTimer"), &QTimer::timeout);
  testing::control<QSlider>(&panel(), "opacitySlider")->setValue(100);
  QTest::qWait(100);
  const int remaining = testing::control<QTimer>(&panel(), "saveTimer")->remainingTime();
  testing::control<QSlider>(&panel(), "horizontalOffsetSlider")->setValue(-10);
  // After 100 of the 300 ms about 200 are left; a restart would lift that back to about 300 and
  // break the comparison.
  EXPECT_LE(testing::control<QTimer>(&panel(), "saveTimer")->remainingTime(), remaining)
      << "a running save is not restarted";

  ASSERT_TRUE(testing::processEventsUntil([&] { return folder.exists(kSettingsFile); }));
  EXPECT_EQ(folder.read(kSettingsFile), "100\r\n209\r\n-10\r\n0\r\n0\r\n-1\r\n-1\r\n");
  // The 400 ms outlast another full interval of 300 ms, so a second save set off by the second
  // change would be counted.
  QTest::qWait(400);
  EXPECT_EQ(saves.count(), 1);
}

TEST_F(SettingsPanelTest, SmallSymbolAloneIsSavedToo) {
  testing::control<QTimer>(&panel(), "saveTimer")->setInterval(1);
  testing::control<QCheckBox>(&panel(), "smallSymbolBox")->click();
  ASSERT_TRUE(testing::processEventsUntil([&] { return folder.exists(kSettingsFile); }));
  EXPECT_EQ(folder.read(kSettingsFile), "204\r\n209\r\n0\r\n0\r\n-1\r\n-1\r\n-1\r\n");
}

TEST_F(SettingsPanelTest, AiCollisionsGoOffOnlyAfterYes) {
  // A child widget reports isVisible() only while its parent is shown, so the button checks below
  // need the panel open.
  panel().show();
  QString question;
  // The answer has to be arranged before the click, since the click does not return until the
  // message box is closed.
  testing::answerNextMessageBox(QMessageBox::No, &question);
  QTest::mouseClick(testing::control<QPushButton>(&panel(), "aiCollisionsButton"), Qt::LeftButton);
  EXPECT_EQ(question.toStdString(), engine->language.text(TextKey::collisionWarning));
  EXPECT_TRUE(testing::control<QPushButton>(&panel(), "aiCollisionsButton")->isVisible());
  EXPECT_FALSE(engine->jobControls.aiCollisionsOff);
  EXPECT_FALSE(folder.exists("kollision.anfrage"));

  testing::answerNextMessageBox(QMessageBox::Yes);
  QTest::mouseClick(testing::control<QPushButton>(&panel(), "aiCollisionsButton"), Qt::LeftButton);
  EXPECT_FALSE(testing::control<QPushButton>(&panel(), "aiCollisionsButton")->isVisible());
  EXPECT_TRUE(engine->jobControls.aiCollisionsOff);
  EXPECT_EQ(folder.read("kollision.anfrage"), "");
}

TEST_F(SettingsPanelTest, OpensBelowTheMenuAndCloses) {
  const QWidget& bar = *set().infoBar;
  panel().show();
  EXPECT_EQ(panel().pos(),
            QPoint(screenWidth() - panel().width(), bar.y() + bar.height() + set().menu->height()));
  QTest::mouseClick(testing::control<QPushButton>(&panel(), "closeButton"), Qt::LeftButton);
  EXPECT_FALSE(panel().isVisible());
  EXPECT_EQ(simulator->callCounts().focusSimulatorWindow, 1);
}

}  // namespace
}  // namespace kandrel
