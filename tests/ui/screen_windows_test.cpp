// Kandrel's windows where the driver sees them, on two screens side by side: on the screen of the
// simulator's window, wholly, whatever they open at or grow to; on top again when another window
// comes to the front; quiet while the simulator holds the screen exclusively.
#include <QApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include "app/program.h"
#include "context/engine_context.h"
#include "ui/cockpit_window.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/panel_fixture.h"
#include "ui/process_events_until.h"
#include "ui/screen_keeper.h"
#include "ui/window_coordinator.h"
#include "ui/settings_panel.h"
#include "ui/timetable_window.h"

namespace kandrel {
namespace {

using testing::processEventsUntil;

const QRect kMainScreen(0, 0, 1920, 1080);
const QRect kSideScreen(1920, 200, 1600, 900);

class ScreenWindowsTest : public testing::PanelFixture {
 protected:
  static void SetUpTestSuite() {
    startApplicationOn(
        R"([{"name": "main", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96,)"
        R"( "logicalBaseDpi": 96, "dpr": 1}, {"name": "side", "x": 1920, "y": 200,)"
        R"( "width": 1600, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");
  }

  void SetUp() override {
    start();
    set().infoBar->show();
  }

  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  MenuPanel& menu() { return *set().menu; }
  InfoBarWindow& bar() { return *set().infoBar; }
  // The keeper's look of the second, now.
  void lookNow() { set().coordinator->screenKeeper().look(); }
  QPushButton* button(const QWidget& window, const char* name) {
    return testing::control<QPushButton>(&window, name);
  }
  // The bar's two lines, as the driver reads them one after the other.
  std::string barText() {
    const auto line = [this](const char* name) {
      return testing::control<QLabel>(&bar(), name)->text().toStdString();
    };
    return line("clockLine") + " " + line("passengerLine");
  }

  static bool lies(const QWidget& window, const QRect& screen) {
    return screen.contains(window.frameGeometry());
  }

  std::size_t timesPutOnTop(const QWidget& window) const {
    return static_cast<std::size_t>(
        std::count(screen->putOnTopWindows.begin(), screen->putOnTopWindows.end(),
                   static_cast<platform::NativeWindow>(window.winId())));
  }
};

// Menu → Cockpit opened at x = 1705, 286 pixels wide, and grew after it was shown: its address,
// QR code and buttons were cut at the right edge.
TEST_F(ScreenWindowsTest, CockpitWindowOpenedAtTheRightEdgeAndGrownLiesWhollyOnTheScreen) {
  menu().show();
  click(button(menu(), "cockpitButton"));
  auto* cockpit = menu().findChild<CockpitWindow*>();
  ASSERT_NE(cockpit, nullptr);
  cockpit->setGeometry(1705, 300, 286, 420);
  ASSERT_TRUE(processEventsUntil([&] { return lies(*cockpit, kMainScreen); }))
      << cockpit->frameGeometry().x() << " " << cockpit->frameGeometry().width();
  cockpit->resize(420, 600);
  ASSERT_TRUE(processEventsUntil([&] { return lies(*cockpit, kMainScreen); }));
  EXPECT_EQ(cockpit->frameGeometry().right(), kMainScreen.right());
}

TEST_F(ScreenWindowsTest, WindowsFollowTheSimulatorToItsScreenAndBack) {
  screen->simulator = platform::DesktopRect{1920, 200, 1600, 900};
  lookNow();
  ASSERT_TRUE(processEventsUntil([&] { return lies(bar(), kSideScreen); }));
  // At its place by design: the top right corner of the simulator's screen.
  EXPECT_EQ(bar().frameGeometry().topRight(), kSideScreen.topRight());
  menu().show();
  ASSERT_TRUE(processEventsUntil([&] { return lies(menu(), kSideScreen); }));
  set().timetable->show();
  ASSERT_TRUE(processEventsUntil([&] { return lies(*set().timetable, kSideScreen); }));

  // The simulator's window gone (or on no screen): the primary screen.
  screen->simulator.reset();
  lookNow();
  ASSERT_TRUE(processEventsUntil([&] { return lies(bar(), kMainScreen); }));
  EXPECT_EQ(bar().frameGeometry().topRight(), kMainScreen.topRight());
  ASSERT_TRUE(processEventsUntil([&] { return lies(menu(), kMainScreen); }));
}

// The keeper has no wake of its own (it looks on the request watcher's second) and asks the
// system nothing while no simulator runs: the simulator's window cannot be anywhere then, and a
// program that takes the screen comes to the front, which is an event of its own. Once the
// simulator went it looks once more.
TEST_F(ScreenWindowsTest, TheKeeperLooksOnlyWhileTheSimulatorRunsAndOnceAfterItWent) {
  ScreenKeeper& keeper = set().coordinator->screenKeeper();
  const auto seen = [this] { return engine->reader().seen(); };
  screen->simulator = platform::DesktopRect{1920, 200, 1600, 900};
  screen->questions = 0;
  for (int second = 0; second < 3; ++second) keeper.secondPassed();
  EXPECT_EQ(screen->questions, 0);
  EXPECT_TRUE(lies(bar(), kMainScreen));

  simulator->startSimulator();
  ASSERT_TRUE(processEventsUntil([&] { return lies(bar(), kSideScreen); }));

  simulator->endSimulator();
  screen->simulator.reset();
  ASSERT_TRUE(processEventsUntil([&] { return seen() == SimulatorReader::Seen::notFound; }));
  keeper.secondPassed();
  ASSERT_TRUE(processEventsUntil([&] { return lies(bar(), kMainScreen); }));
  const int questionsAfterTheLastLook = screen->questions;
  for (int second = 0; second < 3; ++second) keeper.secondPassed();
  EXPECT_EQ(screen->questions, questionsAfterTheLastLook);
}

TEST_F(ScreenWindowsTest, ResetPositionPutsTheBarBackAtTheTopRightCorner) {
  SettingsPanel& settings = *set().settings;
  settings.show();
  testing::control<QSlider>(&settings, "horizontalOffsetSlider")->setValue(-400);
  testing::control<QSlider>(&settings, "topSlider")->setValue(500);
  ASSERT_TRUE(processEventsUntil([&] { return bar().y() == 500; }));
  QPushButton* reset = button(settings, "resetPositionButton");
  click(reset);
  ASSERT_TRUE(processEventsUntil([&] { return bar().y() == 0; }));
  EXPECT_EQ(bar().frameGeometry().topRight(), kMainScreen.topRight());
  EXPECT_EQ(reset->text().toStdString(), engine->language.text(TextKey::resetPosition));
}

// At once, and once more when the front has settled (a program coming to the front may still
// raise its own windows after the event); then nothing more until the next event.
TEST_F(ScreenWindowsTest, AnotherWindowInFrontPutsTheVisibleOverlayWindowsBackOnTop) {
  menu().show();
  ASSERT_TRUE(screen->bringOtherWindowToFront());
  ASSERT_TRUE(processEventsUntil([&] { return timesPutOnTop(menu()) == 1; }));
  EXPECT_EQ(timesPutOnTop(bar()), 1u);
  ASSERT_TRUE(processEventsUntil([&] { return timesPutOnTop(menu()) == 2; }));
  EXPECT_EQ(timesPutOnTop(bar()), 2u);
  QTest::qWait(500);
  EXPECT_EQ(timesPutOnTop(menu()), 2u);
  // Hidden windows stay where they are.
  EXPECT_EQ(timesPutOnTop(*set().settings), 0u);
}

// No overlay window takes the keyboard from the simulator, in the way each tells the window
// system (Qt's offscreen platform activates every window it shows, so the flags are what can be
// seen here); the hotkey field's window does while the driver types into it.
TEST_F(ScreenWindowsTest, OverlayWindowsTakeNoFocusButTheHotkeyFieldDoesWhileTyping) {
  menu().show();
  SettingsPanel& settings = *set().settings;
  settings.show();
  const auto takesNoFocus = [](const QWidget& window) {
    return window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           window.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
  };
  int overlays = 0;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) continue;
    ++overlays;
    EXPECT_TRUE(takesNoFocus(*window)) << window->objectName().toStdString();
  }
  EXPECT_GE(overlays, 3);

  auto* hotkeyEdit = testing::control<QKeySequenceEdit>(&settings, "hotkeyEdit");
  QTest::mouseClick(hotkeyEdit, Qt::LeftButton);
  EXPECT_FALSE(takesNoFocus(settings));
  ASSERT_TRUE(processEventsUntil([&] { return hotkeyEdit->hasFocus(); }));
  // The driver clicks back into the simulator.
  hotkeyEdit->clearFocus();
  EXPECT_TRUE(takesNoFocus(settings));
  EXPECT_EQ(simulator->callCounts().focusSimulatorWindow, 1);
}

TEST_F(ScreenWindowsTest, WhileExclusiveNothingComesToTheFrontAndTheDriverIsToldOnceAfter) {
  screen->exclusive = true;
  lookNow();
  ASSERT_TRUE(engine->overlayScreen.exclusive());
  ASSERT_TRUE(screen->bringOtherWindowToFront());
  menu().show();
  QTest::qWait(50);
  EXPECT_TRUE(screen->putOnTopWindows.empty());
  const std::vector<std::string> events = log.events();
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& line) {
                            return line.find("exclusive full screen") != std::string::npos;
                          }),
            1);

  const std::string notice = engine->language.text(TextKey::exclusiveFullScreen);
  screen->exclusive = false;
  lookNow();
  EXPECT_EQ(barText(), notice);
  for (int tick = 0; tick < InfoBar::kNoticeTicks; ++tick) bar().refresh();
  ASSERT_NE(barText(), notice);
  // Once a run: the driver knows already.
  screen->exclusive = true;
  lookNow();
  screen->exclusive = false;
  lookNow();
  EXPECT_NE(barText(), notice);
}

}  // namespace
}  // namespace kandrel
