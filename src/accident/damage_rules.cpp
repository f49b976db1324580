/*
 * Rolls the damages of one collision by running a fixed rule table twice, first for the zone hit
 * and then for the rules that hold everywhere. Damage flags in the store carry over between calls,
 * so a damage already set is neither rolled nor returned again. The returned names are only the
 * new ones, in table order.
 */
#include "accident/damage_rules.h"

#include <array>

#include "accident/damage_kinds.h"

namespace kandrel {
namespace {

struct DamageRule {
  std::string_view zone;  // empty: the rule holds for every zone
  double forceThreshold;
  int chancePercent;
  FlagId damage;
};

constexpr std::string_view kEveryZone{};

// For zone "LV" and force 30, the three "LV" rows are rolled, but heating is not, since 30 does
// not exceed its threshold.
constexpr std::array<DamageRule, 17> kDamageRules{{
    {"LV", 3, 90, slot::damageLightFrontLeft},
    {"LV", 5, 90, slot::damageIndicatorLeft},
    {"LV", 25, 20, slot::damageWiper},
    {"LH", 3, 90, slot::damageLightRearLeft},
    {"LH", 5, 90, slot::damageIndicatorLeft},
    {"RV", 3, 90, slot::damageLightFrontRight},
    {"RV", 5, 90, slot::damageIndicatorRight},
    {"RV", 25, 20, slot::damageWiper},
    {"RV", 35, 60, slot::damageDoorFront},
    {"RH", 3, 90, slot::damageLightRearRight},
    {"RH", 5, 90, slot::damageIndicatorRight},
    {"RH", 35, 60, slot::damageDoorRear},
    {"RM", 35, 60, slot::damageDoorRear},
    {"MV", 25, 20, slot::damageWiper},
    {kEveryZone, 60, 90, slot::damageElectronics},
    {kEveryZone, 30, 20, slot::damageHeating},
    {kEveryZone, 80, 90, slot::damageEngine},
}};

bool fires(const DamageRule& rule, double force, const LiveValueStore& store,
           PercentDraw& percent) {
  // Written as a negated comparison, this also turns away a force that is not a number.
  if (!(force > rule.forceThreshold)) return false;
  // Checked before the draw, so a damage already present uses up no random number.
  if (store.get(rule.damage)) return false;
  // A chance of 90 needs a draw of at least 10, a chance of 20 one of at least 80.
  return percent.draw() >= 100 - rule.chancePercent;
}

void applyRules(std::string_view zone, double force, LiveValueStore& store, PercentDraw& percent,
                std::vector<std::string>& found) {
  for (const DamageRule& rule : kDamageRules) {
    if (rule.zone != zone || !fires(rule, force, store, percent)) continue;
    store.set(rule.damage, true);
    found.emplace_back(damageNameOf(rule.damage));
  }
}

}  // namespace

std::vector<std::string> rollDamages(std::string_view zone, double force, LiveValueStore& store,
                                     PercentDraw& percent) {
  std::vector<std::string> found;
  // A zone text that happens to be empty must not pick up the every-zone rules twice.
  if (!zone.empty()) applyRules(zone, force, store, percent, found);
  applyRules(kEveryZone, force, store, percent, found);
  return found;
}

}  // namespace kandrel
