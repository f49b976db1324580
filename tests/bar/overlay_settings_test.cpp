// The overlay's settings model: who hears of what, and "kdlsettings.cfg".
#include "bar/overlay_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/log/memory_log.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

using testing::TempFolder;

class OverlaySettingsTest : public ::testing::Test {
 protected:
  // Subscribes for the whole test. The subscription is the last member, so it is built after the
  // settings and the list it writes to, and ends before either is destroyed.
  OverlaySettingsTest()
      : heard_(settings.listen([this](OverlaySetting setting) { heard.push_back(setting); })) {}

  TempFolder folder;
  MemoryLog log;
  OverlaySettings settings{folder.path(), log};
  std::vector<OverlaySetting> heard;

 private:
  OverlaySettings::Subscription heard_;
};

TEST_F(OverlaySettingsTest, OnlyAChangeIsHeardAndValuesStayInTheirRanges) {
  settings.setTransparency(204);  // the design value already
  settings.setSmallSymbol(false);
  EXPECT_TRUE(heard.empty());

  // 10 is below the range and becomes 50, which is a change. 20 becomes 50 as well, so the second
  // call is not heard.
  settings.setTransparency(10);
  settings.setTransparency(20);  // pulled up to 50 again: no change
  settings.setUpdateRate(999);
  settings.setShowSpeed(false);
  EXPECT_EQ(settings.values().transparency, 50);
  EXPECT_EQ(settings.values().updateRate, 209) << "209 is the highest, and the design value";
  EXPECT_EQ(heard, (std::vector{OverlaySetting::transparency, OverlaySetting::showSpeed}));

  heard.clear();
  settings.setTop(1500);
  // The top was heard once when set; the new range ending at 1030 cuts it and makes it heard
  // again. The horizontal offset still fits its range and stays silent.
  settings.setPositionRanges({-900, 0}, {0, 1030});
  EXPECT_EQ(settings.values().top, 1030) << "a narrower screen pulls the bar back onto it";
  EXPECT_EQ(heard, (std::vector{OverlaySetting::top, OverlaySetting::top}));
}

TEST_F(OverlaySettingsTest, AListenerGoneHearsNothing) {
  int heardByOther = 0;
  {
    // Listening lasts as long as this object. The change after the block reaches the fixture's
    // listener but no longer this one.
    const auto other = settings.listen([&](OverlaySetting) { ++heardByOther; });
    settings.setShowDelay(false);
  }
  settings.setShowDelay(true);
  EXPECT_EQ(heardByOther, 1);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(OverlaySettingsTest, SavedValuesLoadBackAndPositionsTakeEffectUnchanged) {
  settings.setTransparency(120);
  settings.setHorizontalOffset(-5);
  settings.setSmallSymbol(true);
  settings.save();
  // One value a line: transparency, update rate, horizontal offset, top, then the three switches,
  // with -1 for on.
  EXPECT_EQ(folder.read("kdlsettings.cfg"), "120\r\n209\r\n-5\r\n0\r\n-1\r\n-1\r\n-1\r\n");

  heard.clear();
  settings.load();
  EXPECT_EQ(heard, (std::vector{OverlaySetting::transparency, OverlaySetting::horizontalOffset,
                                OverlaySetting::top}))
      << "nothing changed, yet transparency and place are applied again";
}

TEST_F(OverlaySettingsTest, ADamagedFileGivesWhatItHeldBeforeTheFaultAndGoes) {
  // The second line should be a number. The 100 before it is applied, while the -10 after it must
  // not reach the horizontal offset, even though that line is sound by itself.
  folder.write("kdlsettings.cfg", "100\r\nschnell\r\n-10\r\n20\r\n-1\r\n0\r\n0\r\n");
  settings.load();
  EXPECT_EQ(settings.values().transparency, 100);
  EXPECT_EQ(settings.values().horizontalOffset, 0);
  EXPECT_FALSE(settings.values().smallSymbol);
  EXPECT_EQ(heard, std::vector{OverlaySetting::transparency}) << "no position is applied again";
  EXPECT_FALSE(folder.exists("kdlsettings.cfg"));
  EXPECT_EQ(log.events(), std::vector<std::string>{
                              "kdlsettings.cfg is damaged at line 2: deleted, the settings before "
                              "that line are kept"});
}

}  // namespace
}  // namespace kandrel
