#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accident/accident_fakes.h"
#include "accident/collision_zone.h"
#include "accident/damage_line.h"
#include "accident/damage_rules.h"
#include "store/live_value_store.h"

namespace kandrel {
namespace {

using testing::ScriptedPercentDraw;

struct ZoneCase {
  double x;
  double y;
  double width;
  double length;
  const char* zone;
};

TEST(CollisionZoneTest, BandsFollowTheVehicleSize) {
  const ZoneCase cases[] = {
      {0.625, 0, 2500, 11675, "MM"},     // on the edge of the middle band
      {0.626, 0, 2500, 11675, "RM"},
      {-0.625, 0, 2500, 11675, "MM"},
      {-0.626, 0, 2500, 11675, "LM"},
      {0, 2.918, 2500, 11675, "MM"},     // the default middle band along the bus is +-2918.75
      {0, 2.919, 2500, 11675, "MV"},
      {0, -2.919, 2500, 11675, "MH"},
      {1, 5, 2500, 11675, "RV"},
      {-1, -5, 2500, 11675, "LH"},
      {0.6245, 0, 2498, 11675, "MM"},   // 624.5 rounds to the even 624, inside the band of 624.5
      {0.6255, 0, 2498, 11675, "RM"},   // 625.5 rounds to 626
      {-0.6245, 0, 2498, 11675, "MM"},
      {0.3, 1, 1000, 3000, "RV"},       // a smaller bus has narrower bands
  };
  for (const ZoneCase& c : cases) {
    exchange::BusData bus;
    bus.width = c.width;
    bus.length = c.length;
    EXPECT_EQ(collisionZoneOf(c.x, c.y, bus), c.zone) << c.x << ", " << c.y;
  }
}

TEST(DamageRulesTest, ForceMustExceedTheThreshold) {
  LiveValueStore store;
  ScriptedPercentDraw noDraws;
  EXPECT_TRUE(rollDamages("LV", 3.0, store, noDraws).empty());
  EXPECT_EQ(noDraws.drawCount, 0);
  EXPECT_FALSE(store.get(slot::damageLightFrontLeft));

  ScriptedPercentDraw hit{{10}};  // chance 90 %: 10 and above hit
  EXPECT_EQ(rollDamages("LV", 3.01, store, hit), std::vector<std::string>{"LichtLV"});
  EXPECT_TRUE(store.get(slot::damageLightFrontLeft));
}

TEST(DamageRulesTest, DrawBelowTheChanceMisses) {
  LiveValueStore store;
  ScriptedPercentDraw miss{{9}};
  EXPECT_TRUE(rollDamages("LV", 3.01, store, miss).empty());
  EXPECT_FALSE(store.get(slot::damageLightFrontLeft));
}

TEST(DamageRulesTest, MiddleZoneRollsOnlyTheRulesOfEveryZone) {
  LiveValueStore store;
  ScriptedPercentDraw allHit{{99, 99, 99}};
  EXPECT_EQ(rollDamages("MM", 100, store, allHit),
            (std::vector<std::string>{"Elektronik", "Heizung", "Engine"}));
  EXPECT_EQ(allHit.drawCount, 3);
}

TEST(DamageRulesTest, ZoneRulesComeBeforeTheRulesOfEveryZone) {
  LiveValueStore store;
  ScriptedPercentDraw allHit{{99, 99, 99, 99, 99, 99, 99}};
  EXPECT_EQ(rollDamages("RV", 100, store, allHit),
            (std::vector<std::string>{"LichtRV", "BlinkerR", "Scheibenwischer", "TuerV", "Elektronik",
                                      "Heizung", "Engine"}));
}

TEST(DamageRulesTest, DamageAlreadySetIsNeitherDrawnForNorFoundAgain) {
  LiveValueStore store;
  store.set(slot::damageLightFrontLeft, true);
  ScriptedPercentDraw oneDraw{{99}};
  EXPECT_EQ(rollDamages("LV", 10, store, oneDraw), std::vector<std::string>{"BlinkerL"});
  EXPECT_EQ(oneDraw.drawCount, 1);
}

TEST(DamageLineTest, ListsTheNamesFound) {
  EXPECT_EQ(damageLineText("Damages", {}), "Damages: ");
  EXPECT_EQ(damageLineText("Damages", {"LichtLV"}), "Damages: LichtLV");
  EXPECT_EQ(damageLineText("Schäden", {"LichtLV", "BlinkerL", "Engine"}),
            "Schäden: LichtLV + BlinkerL + Engine");
}

}  // namespace
}  // namespace kandrel
