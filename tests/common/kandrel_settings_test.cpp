// The hotkey's text form and Kandrel's own settings file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/exchange/exchange_files.h"
#include "common/exchange/kandrel_settings.h"
#include "common/key_combination_text.h"
#include "common/log/memory_log.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

using platform::KeyCombination;
using testing::TempFolder;

constexpr std::uint8_t kCtrl = KeyCombination::control;
constexpr std::uint8_t kAlt = KeyCombination::alt;
constexpr std::uint8_t kShift = KeyCombination::shift;
constexpr std::uint8_t kMeta = KeyCombination::meta;

TEST(KeyCombinationTextTest, ReadsWhatQtAndTheDriverWrite) {
  const struct {
    const char* text;
    KeyCombination expected;
    const char* written;
  } cases[] = {
      {"Ctrl+Alt+K", {kCtrl | kAlt, "K"}, "Ctrl+Alt+K"},
      {"alt + ctrl + k", {kCtrl | kAlt, "K"}, "Ctrl+Alt+K"},
      {"Control+Shift+F12", {kCtrl | kShift, "F12"}, "Ctrl+Shift+F12"},
      {"Meta+Shift+Alt+Ctrl+0", {kCtrl | kAlt | kShift | kMeta, "0"}, "Ctrl+Alt+Shift+Meta+0"},
      {"Win+f1", {kMeta, "F1"}, "Meta+F1"},
      {"Alt+F24", {kAlt, "F24"}, "Alt+F24"},
  };
  for (const auto& c : cases) {
    const auto parsed = parseKeyCombination(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
    EXPECT_EQ(keyCombinationText(*parsed), c.written);
    EXPECT_EQ(parseKeyCombination(keyCombinationText(*parsed)), parsed) << c.text;
  }
}

// A hotkey takes its keys from every program: a plain letter or Shift and a letter would take
// what the driver types.
TEST(KeyCombinationTextTest, RefusesWhatCannotBeAGlobalHotkey) {
  for (const char* text : {"", "K", "Shift+K", "F5", "Ctrl+", "Ctrl+Alt", "Ctrl+Ctrl+K",
                           "Ctrl+Alt+KK", "Ctrl+F0", "Ctrl+F25", "Ctrl+F01", "Ctrl+Alt+Space",
                           "Ctrl+Alt+!", "Ctrl+Alt+Ä", "Hyper+K", "Ctrl+Alt+K+L", "Ctrl,Alt+K"}) {
    EXPECT_FALSE(parseKeyCombination(text)) << text;
  }
}

KandrelSettings withHotkey(const KeyCombination& hotkey) {
  KandrelSettings settings;
  settings.hotkey = hotkey;
  return settings;
}

class KandrelSettingsTest : public ::testing::Test {
 protected:
  KandrelSettings read() { return readKandrelSettings(folder_.path(), log_); }

  TempFolder folder_;
  MemoryLog log_;
};

TEST_F(KandrelSettingsTest, WithoutAFileTheDefaultHotkeyIsCtrlAltK) {
  EXPECT_EQ(read().hotkey, (KeyCombination{kCtrl | kAlt, "K"}));
  EXPECT_TRUE(log_.has("kandrel-settings.json not found"));
  EXPECT_FALSE(folder_.exists("kandrel-settings.json"));
}

TEST_F(KandrelSettingsTest, AWrittenHotkeyIsReadBackAndTheCareerSettingsFileIsUntouched) {
  folder_.write("kdlsettings.cfg", "204\r\n209\r\n0\r\n0\r\n0\r\n-1\r\n-1\r\n");
  writeKandrelSettings(folder_.path(), withHotkey({kCtrl | kShift, "F7"}));
  EXPECT_EQ(read().hotkey, (KeyCombination{kCtrl | kShift, "F7"}));
  EXPECT_TRUE(log_.events().empty());
  EXPECT_EQ(nlohmann::json::parse(folder_.read("kandrel-settings.json"))["hotkey"],
            "Ctrl+Shift+F7");
  EXPECT_EQ(folder_.read("kdlsettings.cfg"), "204\r\n209\r\n0\r\n0\r\n0\r\n-1\r\n-1\r\n");
}

// A damaged file gives the default and a line in the log that says why; the file stays as it is
// until the driver chooses a hotkey.
TEST_F(KandrelSettingsTest, ADamagedFileGivesTheDefaultAndANote) {
  const struct {
    const char* content;
    const char* note;
  } cases[] = {
      {"{\"hotkey\": \"Ctrl+Alt+", "is damaged"},
      {"[\"Ctrl+Alt+L\"]", "is damaged"},
      {"", "is damaged"},
      {"{\"hotkey\": 5}", "the hotkey 5 is no key combination"},
      {"{\"hotkey\": \"Shift+L\"}", "the hotkey \"Shift+L\" is no key combination"},
  };
  for (const auto& c : cases) {
    MemoryLog log;
    folder_.write("kandrel-settings.json", c.content);
    EXPECT_EQ(readKandrelSettings(folder_.path(), log).hotkey, kDefaultHotkey) << c.content;
    EXPECT_TRUE(log.has(c.note)) << c.content;
    EXPECT_EQ(folder_.read("kandrel-settings.json"), c.content);
  }
}

TEST_F(KandrelSettingsTest, WritingKeepsMembersItDoesNotKnowAndReplacesADamagedFile) {
  folder_.write("kandrel-settings.json", R"({"hotkey": "Ctrl+Alt+K", "later": [1, 2]})");
  writeKandrelSettings(folder_.path(), withHotkey({kAlt, "9"}));
  const auto written = nlohmann::json::parse(folder_.read("kandrel-settings.json"));
  EXPECT_EQ(written["hotkey"], "Alt+9");
  EXPECT_EQ(written["later"], nlohmann::json::parse("[1, 2]"));

  folder_.write("kandrel-settings.json", "{damaged");
  writeKandrelSettings(folder_.path(), withHotkey({kAlt, "8"}));
  EXPECT_EQ(read().hotkey, (KeyCombination{kAlt, "8"}));
}

// Each part changes its own setting; the others stay as they were.
TEST_F(KandrelSettingsTest, AllowedDevicesAndTheHotkeyAreChangedApart) {
  EXPECT_TRUE(read().allowedRemoteDevices.empty());
  EXPECT_FALSE(read().allowEveryRemoteDevice);
  changeKandrelSettings(folder_.path(), [](KandrelSettings& settings) {
    settings.allowedRemoteDevices = {"192.168.1.23", "10.0.0.7"};
  });
  changeKandrelSettings(folder_.path(), [](KandrelSettings& settings) {
    settings.hotkey = {kAlt, "9"};
  });
  changeKandrelSettings(folder_.path(),
                        [](KandrelSettings& settings) { settings.allowEveryRemoteDevice = true; });
  EXPECT_FALSE(read().neverAskForDevices);
  changeKandrelSettings(folder_.path(),
                        [](KandrelSettings& settings) { settings.neverAskForDevices = true; });
  const KandrelSettings settings = read();
  EXPECT_EQ(settings.allowedRemoteDevices, (std::vector<std::string>{"192.168.1.23", "10.0.0.7"}));
  EXPECT_EQ(settings.hotkey, (KeyCombination{kAlt, "9"}));
  EXPECT_TRUE(settings.allowEveryRemoteDevice);
  EXPECT_TRUE(settings.neverAskForDevices);
}

// A damaged member allows no device that was not named.
TEST_F(KandrelSettingsTest, DamagedDeviceMembersAllowNoMore) {
  folder_.write(
      "kandrel-settings.json",
      R"({"allowedRemoteDevices": ["10.0.0.7", 3, null], "allowEveryRemoteDevice": "yes",)"
      R"( "neverAskForDevices": 1})");
  const KandrelSettings settings = read();
  EXPECT_EQ(settings.allowedRemoteDevices, (std::vector<std::string>{"10.0.0.7"}));
  EXPECT_FALSE(settings.allowEveryRemoteDevice);
  EXPECT_TRUE(log_.has("only the addresses in it are allowed"));
  EXPECT_TRUE(log_.has("only the allowed remote devices are served"));
  EXPECT_FALSE(settings.neverAskForDevices);
  EXPECT_TRUE(log_.has("neverAskForDevices is neither true nor false"));

  folder_.write("kandrel-settings.json", R"({"allowedRemoteDevices": "10.0.0.7"})");
  EXPECT_TRUE(read().allowedRemoteDevices.empty());
}

// The cockpit's address as the driver chose it; one that is no address lets Kandrel find its own.
TEST_F(KandrelSettingsTest, TheCockpitAddressIsKeptWithItsAdapter) {
  EXPECT_FALSE(read().cockpitAddress);
  changeKandrelSettings(folder_.path(), [](KandrelSettings& settings) {
    settings.cockpitAddress = {"192.168.1.20", "WLAN"};
  });
  ASSERT_TRUE(read().cockpitAddress);
  EXPECT_EQ(read().cockpitAddress->address, "192.168.1.20");
  EXPECT_EQ(read().cockpitAddress->adapter, "WLAN");

  for (const char* damaged :
       {R"({"cockpitAddress": "192.168.1.20"})", R"({"cockpitAddress": {"address": 7}})",
        R"({"cockpitAddress": {"address": "10.0.0.2", "adapter": 1}})"}) {
    MemoryLog log;
    folder_.write("kandrel-settings.json", damaged);
    EXPECT_FALSE(readKandrelSettings(folder_.path(), log).cockpitAddress) << damaged;
    EXPECT_TRUE(log.has("cockpitAddress is no address")) << damaged;
  }
  folder_.write("kandrel-settings.json", R"({"cockpitAddress": {"address": "10.0.0.2"}})");
  EXPECT_EQ(read().cockpitAddress->adapter, "");
}

}  // namespace
}  // namespace kandrel
