/*
 * Drives the settings panel through its file and its widgets and checks what reaches the other
 * overlay windows. The file holds one value a line: opacity, a second slider, the bar's horizontal
 * and vertical position, then three check boxes with -1 for on and 0 for off. Loading sets the
 * widgets, and the windows follow them; a changed widget starts Timer1, whose timeout writes the
 * file anew. The last tests cover the collision button, which asks first, and the opening and
 * closing of the panel.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "app/overlay_window.h"
#include "ibis/mainu.h"
#include "message_box_answer.h"
#include "overlay/auftraganzeigenu.h"
#include "overlay/blitzu.h"
#include "overlay/einstellungenu.h"
#include "overlay/infoleisteu.h"
#include "overlay/infosu.h"
#include "panel_fixture.h"

namespace kandrel {
namespace {

constexpr std::string_view kSettingsFile = "kdlsettings.cfg";

class SettingsPanelTest : public testing::PanelFixture {
 protected:
  // Each test begins with the panel's start values, 204, 209, 0, 0, off, on, on; several
  // expectations below rely on them.
  void SetUp() override { start(); }

  TEinstellungen& panel() { return *set().Einstellungen; }
  int screenWidth() const { return screenArea().width(); }
  int screenHeight() const { return screenArea().height(); }

  // The windows that take their opacity from TrackBar1, as value / 255. Blitz is left out because
  // it has an opacity of its own.
  std::vector<QWidget*> blendedWindows() {
    return {set().Infoleiste, set().Einstellungen, set().AuftragAnzeige, set().IBISListe,
            set().Infos};
  }
};

TEST_F(SettingsPanelTest, OpaqueSlowestTopRightWithSmallSymbol) {
  folder.write(kSettingsFile, "255\r\n200\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n");
  panel().loadSettings();

  for (QWidget* window : blendedWindows()) {
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0) << window->metaObject()->className();
  }
  EXPECT_NEAR(set().Blitz->windowOpacity(), 100 / 255.0, 0.01) << "the flash keeps its own";
  EXPECT_EQ(panel().TrackBar2->value(), 200);
  const QWidget& bar = *set().Infoleiste;
  // TrackBar3 counts from the right edge and is zero or negative: 0 puts the bar at the far right,
  // and bar width minus screen width puts it at x = 0.
  EXPECT_EQ(bar.pos(), QPoint(screenWidth() - bar.width(), 0));
  EXPECT_EQ(set().Infos->pos(), QPoint(screenWidth() - set().Infos->width(), bar.height()));
  EXPECT_TRUE(panel().CheckBox1->isChecked());
  EXPECT_FALSE(panel().CheckBox2->isChecked());
  EXPECT_FALSE(panel().CheckBox3->isChecked());
  // With seven good lines the file stays; the tests with six lines or a bad one expect it to be
  // gone.
  EXPECT_TRUE(folder.exists(kSettingsFile));
}

TEST_F(SettingsPanelTest, PositionsArePulledOntoTheScreen) {
  // The first four values lie out of range: 10 rises to 50, 999 falls to 209, and the two
  // positions end where the bar still fits wholly on the screen, here the bottom left corner.
  folder.write(kSettingsFile, "10\r\n999\r\n-99999\r\n99999\r\n0\r\n-1\r\n-1\r\n");
  panel().loadSettings();

  const QWidget& bar = *set().Infoleiste;
  EXPECT_EQ(panel().TrackBar1->value(), 50);
  EXPECT_EQ(panel().TrackBar2->value(), 209);
  EXPECT_EQ(panel().TrackBar3->value(), bar.width() - screenWidth());
  EXPECT_EQ(panel().TrackBar4->value(), screenHeight() - bar.height());
  EXPECT_EQ(bar.pos(), QPoint(0, screenHeight() - bar.height()));
  EXPECT_EQ(set().Infos->y(), bar.y() - set().Infos->height()) << "the menu opens above the bar";
  EXPECT_NEAR(bar.windowOpacity(), 50 / 255.0, 0.01);
}

TEST_F(SettingsPanelTest, SixLinesSetWhatTheyHoldThenTheFileIsDeleted) {
  // The seventh line is missing, so CheckBox3 keeps its start value, on. The words true and FALSE
  // are read like -1 and 0, in either case of letters.
  folder.write(kSettingsFile, "100\r\n205\r\n-10\r\n20\r\ntrue\r\nFALSE\r\n");
  panel().loadSettings();

  EXPECT_EQ(panel().TrackBar1->value(), 100);
  EXPECT_EQ(panel().TrackBar2->value(), 205);
  EXPECT_EQ(panel().TrackBar3->value(), -10);
  EXPECT_EQ(panel().TrackBar4->value(), 20);
  EXPECT_TRUE(panel().CheckBox1->isChecked());
  EXPECT_FALSE(panel().CheckBox2->isChecked());
  EXPECT_TRUE(panel().CheckBox3->isChecked());
  EXPECT_FALSE(folder.exists(kSettingsFile));
  EXPECT_TRUE(panel().Timer1->isActive()) << "a new file follows with the values of the moment";
}

TEST_F(SettingsPanelTest, ABadPositionStopsTheLoadingThere) {
  // The first line equals the start value 204 and the second is no number. The good lines after it
  // are not applied, so TrackBar3 stays 0 and CheckBox1 stays off.
  folder.write(kSettingsFile, "204\r\nschnell\r\n-10\r\n20\r\n-1\r\n0\r\n0\r\n");
  panel().loadSettings();

  EXPECT_EQ(panel().TrackBar3->value(), 0);
  EXPECT_FALSE(panel().CheckBox1->isChecked());
  EXPECT_FALSE(folder.exists(kSettingsFile));
  EXPECT_FALSE(panel().Timer1->isActive()) << "nothing changed, so the next change saves";
}

TEST_F(SettingsPanelTest, AShortFileIsIgnoredAndKept) {
  // Four lines are too few to apply even the first: TrackBar1 stays at 204, not 100. Unlike a file
  // with a bad line, this one is not deleted.
  folder.write(kSettingsFile, "100\r\n200\r\n-10\r\n20\r\n");
  panel().loadSettings();

  EXPECT_EQ(panel().TrackBar1->value(), 204);
  EXPECT_EQ(panel().TrackBar3->value(), 0);
  EXPECT_TRUE(folder.exists(kSettingsFile));
  EXPECT_FALSE(panel().Timer1->isActive());
}

TEST_F(SettingsPanelTest, SavedValuesLoadBack) {
  panel().TrackBar1->setValue(120);
  panel().TrackBar2->setValue(203);
  panel().TrackBar3->setValue(-5);
  panel().TrackBar4->setValue(7);
  panel().CheckBox1->setChecked(true);
  panel().CheckBox2->setChecked(false);
  // Calling the timer's handler directly saves at once, without waiting for the interval, and also
  // stops the timer that the changes above started.
  panel().Timer1Timer();
  EXPECT_EQ(folder.read(kSettingsFile), "120\r\n203\r\n-5\r\n7\r\n-1\r\n0\r\n-1\r\n");
  EXPECT_FALSE(panel().Timer1->isActive());

  // Move the widgets away from the saved values first; otherwise the checks after loading would
  // pass even if nothing had been loaded.
  panel().TrackBar1->setValue(60);
  panel().TrackBar4->setValue(0);
  panel().CheckBox1->setChecked(false);
  panel().CheckBox2->setChecked(true);
  panel().loadSettings();
  EXPECT_EQ(panel().TrackBar1->value(), 120);
  EXPECT_EQ(panel().TrackBar4->value(), 7);
  EXPECT_EQ(set().Infoleiste->y(), 7);
  EXPECT_TRUE(panel().CheckBox1->isChecked());
  EXPECT_FALSE(panel().CheckBox2->isChecked());
}

TEST_F(SettingsPanelTest, TwoChangesWithinASecondAreSavedOnce) {
  // A shorter interval keeps the test quick, yet leaves room for a second change 100 ms after the
  // first.
  panel().Timer1->setInterval(300);
  QSignalSpy saves(panel().Timer1, &QTimer::timeout);
  panel().TrackBar1->setValue(100);
  QTest::qWait(100);
  const int remaining = panel().Timer1->remainingTime();
  panel().TrackBar3->setValue(-10);
  // About 200 ms are left by now; a restarted timer would show about 300 again.
  EXPECT_LE(panel().Timer1->remainingTime(), remaining) << "a running save is not restarted";

  QTRY_VERIFY(folder.exists(kSettingsFile));
  EXPECT_EQ(folder.read(kSettingsFile), "100\r\n209\r\n-10\r\n0\r\n0\r\n-1\r\n-1\r\n");
  // Longer than one interval, so a second save started by the later change would have been
  // counted.
  QTest::qWait(400);
  EXPECT_EQ(saves.count(), 1);
}

TEST_F(SettingsPanelTest, SmallSymbolAloneIsSavedToo) {
  panel().Timer1->setInterval(1);
  panel().CheckBox1->click();
  QTRY_VERIFY(folder.exists(kSettingsFile));
  EXPECT_EQ(folder.read(kSettingsFile), "204\r\n209\r\n0\r\n0\r\n-1\r\n-1\r\n-1\r\n");
}

TEST_F(SettingsPanelTest, AiCollisionsGoOffOnlyAfterYes) {
  // A child widget counts as visible only while its window is shown, so the checks on Button1 need
  // the panel open.
  panel().show();
  QString question;
  // The answer has to be prepared before the click, because the box opens and is answered while
  // the click is being handled.
  testing::answerNextMessageBox(QMessageBox::No, &question);
  QTest::mouseClick(panel().Button1, Qt::LeftButton);
  EXPECT_EQ(question.toStdString(), engine->language.collisionWarningText());
  EXPECT_TRUE(panel().Button1->isVisible());
  EXPECT_FALSE(engine->jobControls.aiCollisionsOff);
  EXPECT_FALSE(folder.exists("kollision.anfrage"));

  testing::answerNextMessageBox(QMessageBox::Yes);
  QTest::mouseClick(panel().Button1, Qt::LeftButton);
  EXPECT_FALSE(panel().Button1->isVisible());
  EXPECT_TRUE(engine->jobControls.aiCollisionsOff);
  EXPECT_EQ(folder.read("kollision.anfrage"), "");
}

TEST_F(SettingsPanelTest, OpensBelowTheMenuAndCloses) {
  const QWidget& bar = *set().Infoleiste;
  panel().show();
  // The bar and the menu below it are stacked at the right edge, and the panel takes the place
  // under both.
  EXPECT_EQ(panel().pos(), QPoint(screenWidth() - panel().width(),
                                  bar.y() + bar.height() + set().Infos->height()));
  QTest::mouseClick(panel().X, Qt::LeftButton);
  EXPECT_FALSE(panel().isVisible());
  EXPECT_EQ(simulator->callCounts().focusSimulatorWindow, 1);
}

}  // namespace
}  // namespace kandrel
