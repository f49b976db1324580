// The global hotkey in the program's windows, pressed through the fake platform backend.
#include <QKeySequenceEdit>
#include <QPushButton>
#include <QTest>

#include "common/exchange/kandrel_settings.h"
#include "common/key_combination_text.h"
#include "context/engine_context.h"
#include "ui/code_list_window.h"
#include "ui/info_bar_window.h"
#include "ui/menu_panel.h"
#include "ui/panel_fixture.h"
#include "ui/process_events_until.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"

namespace kandrel {
namespace {

using platform::KeyCombination;

constexpr std::uint8_t kCtrl = KeyCombination::control;
constexpr std::uint8_t kAlt = KeyCombination::alt;
constexpr std::uint8_t kShift = KeyCombination::shift;

class OverlayHotkeyTest : public testing::PanelFixture {
 protected:
  void startAndShowTheBar() {
    start();
    set().infoBar->show();
  }

  // What the driver does in the settings panel: types a combination and lets go of the keys.
  void typeHotkey(const char* combination) {
    testing::control<QKeySequenceEdit>(set().settings, "hotkeyEdit")
        ->setKeySequence(
            QKeySequence::fromString(QString::fromLatin1(combination), QKeySequence::PortableText));
    Q_EMIT testing::control<QKeySequenceEdit>(set().settings, "hotkeyEdit")->editingFinished();
  }

  std::string shownHotkey() {
    return testing::control<QKeySequenceEdit>(set().settings, "hotkeyEdit")
        ->keySequence()
        .toString(QKeySequence::PortableText)
        .toStdString();
  }

  std::string takenText(const char* combination) {
    return engine->language.textWith(TextKey::hotkeyTaken, combination);
  }
};

// One path: the press fades out what the menu panel's button fades out, and brings back what the
// show button brings back; the settings panel keeps its state.
TEST_F(OverlayHotkeyTest, APressFadesTheOverlayOutAndTheNextBringsItBack) {
  startAndShowTheBar();
  EXPECT_EQ(hotkey->registered(), kDefaultHotkey);
  EXPECT_TRUE(log.has("Hotkey Ctrl+Alt+K registered"));
  set().menu->show();
  set().settings->show();
  set().codeList->show();

  ASSERT_TRUE(hotkey->press());
  ASSERT_TRUE(testing::processEventsUntil([&] { return !set().infoBar->isVisible(); }));
  EXPECT_TRUE(set().showButton->isVisible());
  EXPECT_FALSE(set().menu->isVisible());
  EXPECT_FALSE(set().codeList->isVisible());
  EXPECT_TRUE(set().settings->isVisible());

  ASSERT_TRUE(hotkey->press());
  ASSERT_TRUE(testing::processEventsUntil([&] { return set().infoBar->isVisible(); }));
  EXPECT_FALSE(set().showButton->isVisible());
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OverlayHotkeyTest, ATakenHotkeyIsReportedOnceAndTheButtonsStillWork) {
  hotkey->taken = {kDefaultHotkey};
  startAndShowTheBar();
  ASSERT_TRUE(testing::processEventsUntil([&] { return !ui.messages().empty(); }));
  ASSERT_EQ(ui.messages(), std::vector<std::string>{takenText("Ctrl+Alt+K")});
  EXPECT_FALSE(hotkey->isRegistered());
  EXPECT_TRUE(log.has("Hotkey Ctrl+Alt+K is taken by another program"));

  QTest::mouseClick(testing::control<QPushButton>(set().menu, "fadeOutButton"), Qt::LeftButton);
  EXPECT_FALSE(set().infoBar->isVisible());
  QTest::mouseClick(testing::control<QPushButton>(set().showButton, "showButton"), Qt::LeftButton);
  EXPECT_TRUE(set().infoBar->isVisible());
  QTest::qWait(50);
  EXPECT_EQ(ui.messages().size(), 1U) << "a second showing of the bar reports nothing again";
}

TEST_F(OverlayHotkeyTest, TheHotkeyOfTheSettingsFileIsRegisteredAndShown) {
  folder.write("kandrel-settings.json", R"({"hotkey": "alt+f9"})");
  start();
  EXPECT_EQ(hotkey->registered(), (KeyCombination{kAlt, "F9"}));
  EXPECT_EQ(shownHotkey(), "Alt+F9");
}

TEST_F(OverlayHotkeyTest, ADamagedSettingsFileGivesTheDefaultWithANote) {
  folder.write("kandrel-settings.json", "{\"hotkey\": ");
  startAndShowTheBar();
  EXPECT_EQ(hotkey->registered(), kDefaultHotkey);
  EXPECT_TRUE(log.has("kandrel-settings.json is damaged"));
  EXPECT_TRUE(set().infoBar->isVisible());
}

// Typed in the settings panel, a combination is registered at once and kept; one another program
// holds is reported and the one before stays; one that cannot be a hotkey is refused.
TEST_F(OverlayHotkeyTest, TheDriverChangesTheHotkeyInTheSettingsPanel) {
  start();
  QTest::keyClick(testing::control<QKeySequenceEdit>(set().settings, "hotkeyEdit"), Qt::Key_H,
                  Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(testing::processEventsUntil([&] {
    return hotkey->registered() == KeyCombination{kCtrl | kShift, "H"};
  }));
  EXPECT_EQ(shownHotkey(), "Ctrl+Shift+H");
  EXPECT_NE(folder.read("kandrel-settings.json").find("\"Ctrl+Shift+H\""), std::string::npos);
  const std::string kept = folder.read("kandrel-settings.json");

  hotkey->taken = {{kCtrl | kAlt, "J"}};
  typeHotkey("Ctrl+Alt+J");
  ASSERT_TRUE(testing::processEventsUntil([&] { return !ui.messages().empty(); }));
  ASSERT_EQ(ui.messages(), std::vector<std::string>{takenText("Ctrl+Alt+J")});
  EXPECT_EQ(hotkey->registered(), (KeyCombination{kCtrl | kShift, "H"}));
  EXPECT_EQ(shownHotkey(), "Ctrl+Shift+H");
  EXPECT_EQ(folder.read("kandrel-settings.json"), kept);

  typeHotkey("Shift+K");
  ASSERT_EQ(ui.messages().size(), 2U);
  EXPECT_EQ(ui.messages()[1], engine->language.textWith(TextKey::hotkeyUnusable, "Shift+K"));
  EXPECT_EQ(hotkey->registered(), (KeyCombination{kCtrl | kShift, "H"}));
  EXPECT_EQ(shownHotkey(), "Ctrl+Shift+H");
  EXPECT_EQ(folder.read("kandrel-settings.json"), kept);
  EXPECT_EQ(folder.read("kdlsettings.cfg"), "") << "the career application's file is not touched";
}

// A key the keyboard lacks cannot be had: the hotkey that works stays, and the driver is not
// troubled.
TEST_F(OverlayHotkeyTest, AKeyTheSystemCannotGrabLeavesTheWorkingHotkeyInForce) {
  hotkey->missingKeys = {"F24"};
  start();
  typeHotkey("Ctrl+F24");
  EXPECT_EQ(hotkey->registered(), kDefaultHotkey);
  EXPECT_EQ(shownHotkey(), "Ctrl+Alt+K");
  EXPECT_TRUE(log.has("Hotkey Ctrl+F24 not registered"));
  EXPECT_FALSE(folder.exists("kandrel-settings.json"));
  QTest::qWait(20);
  EXPECT_TRUE(ui.messages().empty());
}

// Without global hotkeys on this system the driver is not troubled; the choice is kept.
TEST_F(OverlayHotkeyTest, WithoutHotkeysOnTheSystemOnlyTheLogSaysSo) {
  hotkey->available = false;
  startAndShowTheBar();
  typeHotkey("Ctrl+Alt+L");
  QTest::qWait(20);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(log.has("Hotkey Ctrl+Alt+K not registered"));
  EXPECT_EQ(readKandrelSettings(folder.path(), log).hotkey, (KeyCombination{kCtrl | kAlt, "L"}));
}

}  // namespace
}  // namespace kandrel
