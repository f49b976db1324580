/*
 * Checks three parts of the accident code on their own: the mapping of a collision point to a
 * two-letter zone, the rolling of damages for a zone and a force, and the text that lists them.
 * The rule tests compare rollDamages with a table kept here, so a changed threshold, chance, order
 * or flag must be changed in both places. The percent draws are scripted, which makes a roll
 * repeatable, and the damage flags live in a LiveValueStore made new for each roll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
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

// The point is in units a thousand times larger than the vehicle size: with a width of 2500 the
// middle band reaches to 2500 / 4 = 625, which is x = 0.625.
struct ZoneCase {
  double x;
  double y;
  double width;
  double length;
  // The first letter is the place across the bus, L for negative x, and the second the place along
  // it, V for positive y.
  const char* zone;
};

TEST(CollisionZoneTest, BandsFollowTheVehicleSize) {
  const ZoneCase cases[] = {
      {0.625, 0, 2500, 11675, "MM"},  // on the edge of the middle band
      {0.626, 0, 2500, 11675, "RM"},
      {-0.625, 0, 2500, 11675, "MM"},
      {-0.626, 0, 2500, 11675, "LM"},
      {0, 2.918, 2500, 11675, "MM"},  // the default middle band along the bus is +-2918.75
      {0, 2.919, 2500, 11675, "MV"},
      {0, -2.919, 2500, 11675, "MH"},
      {1, 5, 2500, 11675, "RV"},
      {-1, -5, 2500, 11675, "LH"},
      {0.6245, 0, 2498, 11675, "MM"},  // 624.5 rounds to the even 624, inside the band of 624.5
      {0.6255, 0, 2498, 11675, "RM"},  // 625.5 rounds to 626
      {-0.6245, 0, 2498, 11675, "MM"},
      {0.3, 1, 1000, 3000, "RV"},  // a smaller bus has narrower bands
  };
  for (const ZoneCase& c : cases) {
    exchange::BusData bus;
    bus.width = c.width;
    bus.length = c.length;
    EXPECT_EQ(collisionZoneOf(c.x, c.y, bus), c.zone) << c.x << ", " << c.y;
  }
}

// The damages by name and store flag, and the rules, written down here rather than taken from the
// rules' own table. An empty zone is a rule of every zone.
struct Damage {
  const char* name;
  FlagId flag;
};
const Damage kDamages[] = {
    {"LichtLV", slot::damageLightFrontLeft}, {"LichtRV", slot::damageLightFrontRight},
    {"LichtLH", slot::damageLightRearLeft},  {"LichtRH", slot::damageLightRearRight},
    {"BlinkerL", slot::damageIndicatorLeft}, {"BlinkerR", slot::damageIndicatorRight},
    {"TuerV", slot::damageDoorFront},        {"TuerH", slot::damageDoorRear},
    {"Scheibenwischer", slot::damageWiper},  {"Elektronik", slot::damageElectronics},
    {"Engine", slot::damageEngine},          {"Heizung", slot::damageHeating},
};

// A rule applies only when the force is above its threshold, not equal to it, and hits when the
// draw is at least 100 - chancePercent, so a chance of 20 needs a draw of 80 to 99.
struct Rule {
  std::string zone;
  double threshold;
  int chancePercent;
  std::string damage;
};
// The order of the lines counts: the zone test builds its expected list from it, which is why
// Heizung stands after Elektronik despite its lower threshold.
const Rule kRules[] = {
    {"LV", 3, 90, "LichtLV"},
    {"LV", 5, 90, "BlinkerL"},
    {"LV", 25, 20, "Scheibenwischer"},
    {"LH", 3, 90, "LichtLH"},
    {"LH", 5, 90, "BlinkerL"},
    {"RV", 3, 90, "LichtRV"},
    {"RV", 5, 90, "BlinkerR"},
    {"RV", 25, 20, "Scheibenwischer"},
    {"RV", 35, 60, "TuerV"},
    {"RH", 3, 90, "LichtRH"},
    {"RH", 5, 90, "BlinkerR"},
    {"RH", 35, 60, "TuerH"},
    {"RM", 35, 60, "TuerH"},
    {"MV", 25, 20, "Scheibenwischer"},
    {"", 60, 90, "Elektronik"},
    {"", 30, 20, "Heizung"},
    {"", 80, 90, "Engine"},
};
const char* const kZones[] = {"LV", "MV", "RV", "LM", "MM", "RM", "LH", "MH", "RH"};

// A store in which every damage but the one named is already set, so only its rules can draw.
void setAllDamagesBut(LiveValueStore& store, const std::string& damage) {
  // The std::string parameter makes this a comparison of contents, not of pointers. No zone has
  // two rules for one damage, so at most one rule is left to draw.
  for (const Damage& d : kDamages) store.set(d.flag, d.name != damage);
}

TEST(DamageRulesTest, EachRuleAtTheEdgesOfItsForceAndChance) {
  for (const Rule& rule : kRules) {
    // MM has no rules of its own, so a rule of every zone is seen there alone.
    const std::string zone = rule.zone.empty() ? "MM" : rule.zone;
    // The next double above the threshold, the smallest force that may draw.
    const double justAbove = std::nextafter(rule.threshold, 1000.0);
    // For a chance of 90 this is 10: the 90 draws from 10 to 99 hit, and 9 is the highest miss.
    const int lowestHit = 100 - rule.chancePercent;
    const struct {
      double force;
      std::deque<int> draws;
      bool fires;
    } cases[] = {
        {rule.threshold, {}, false},          // not above the threshold: nothing is drawn
        {justAbove, {lowestHit - 1}, false},  // the highest miss
        {justAbove, {lowestHit}, true},       // the lowest hit
        {justAbove, {99}, true},
    };
    for (const auto& c : cases) {
      const std::string what = rule.damage + " in " + zone + " at force " +
                               std::to_string(c.force) + (c.fires ? ", hit" : ", miss");
      // A store per case, because a hit leaves its flag set and the next case would then draw
      // nothing.
      LiveValueStore store;
      setAllDamagesBut(store, rule.damage);
      ScriptedPercentDraw draw{c.draws};
      const auto found = rollDamages(zone, c.force, store, draw);
      // Tells a rule that was not tried from one that drew and missed; both return an empty list.
      EXPECT_EQ(draw.drawCount, static_cast<int>(c.draws.size())) << what;
      EXPECT_EQ(found, c.fires ? std::vector<std::string>{rule.damage} : std::vector<std::string>{})
          << what;
      const auto damage = std::find_if(std::begin(kDamages), std::end(kDamages),
                                       [&](const Damage& d) { return d.name == rule.damage; });
      // Must stop the test here, since the next line dereferences the iterator.
      ASSERT_NE(damage, std::end(kDamages)) << what;
      EXPECT_EQ(store.get(damage->flag), c.fires) << what;
    }
  }
}

TEST(DamageRulesTest, EachZoneRollsItsOwnRulesThenThoseOfEveryZone) {
  for (const char* zone : kZones) {
    std::vector<std::string> expected;
    for (const Rule& rule : kRules) {
      if (rule.zone == zone) expected.push_back(rule.damage);
    }
    for (const Rule& rule : kRules) {
      if (rule.zone.empty()) expected.push_back(rule.damage);
    }
    LiveValueStore store;
    // A draw of 99 hits even at a chance of 20, and the force of 1000 is above every threshold, so
    // each rule of the zone fires. LM and MM are left with the three shared ones.
    ScriptedPercentDraw allHit{std::deque<int>(expected.size(), 99)};
    EXPECT_EQ(rollDamages(zone, 1000, store, allHit), expected) << zone;
    for (const Damage& d : kDamages) {
      const bool found = std::find(expected.begin(), expected.end(), d.name) != expected.end();
      EXPECT_EQ(store.get(d.flag), found) << zone << " " << d.name;
    }
  }
}

TEST(DamageRulesTest, DamageAlreadySetIsNeitherDrawnForNorFoundAgain) {
  LiveValueStore store;
  // At force 10 the light (above 3) and the indicator (above 5) could both break. With the light
  // already set, a single draw remains and goes to the indicator.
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
