#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "accident/accident_fakes.h"
#include "accident/accident_handling.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

using testing::FakeUserInterface;
using testing::PlainNoticeFlag;
using testing::RecordingWindow;
using testing::ScriptedPercentDraw;
using testing::TempFolder;

bool contains(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

class AccidentHandlingTest : public ::testing::Test {
 protected:
  AccidentHandling& start() {
    handling_.emplace(folder.path(), AccidentLinks{store, signals, controls, notice}, window, ui,
                      AccidentTexts{[] { return std::string("Not your fault"); },
                                    [] { return std::string("Damages"); }},
                      percent);
    return *handling_;
  }

  // A collision as the plugin feed reports it: point, speed and reference, and the raised flag.
  void collide(double x, double y, double speed, const std::string& reference = "0") {
    store.set(slot::collisionX, x);
    store.set(slot::collisionY, y);
    store.set(slot::collisionSpeed, speed);
    store.set(slot::collisionReference, reference);
    signals.accidentDetected.store(true);
  }

  // A collision judged afresh, on a bus without damages: each scripted draw must be taken, and
  // the damage file must list what broke.
  struct Judgement {
    const char* input;  // what the case varies
    std::deque<int> draws;
    const char* damages;
  };
  void judge(const Judgement& c, double x, double y, double speed, const std::string& reference) {
    for (const FlagId flag : kDamageFlags) store.set(flag, false);
    percent = ScriptedPercentDraw{c.draws};
    AccidentHandling& accident = start();
    collide(x, y, speed, reference);
    accident.evaluate();
    EXPECT_EQ(percent.drawCount, static_cast<int>(c.draws.size())) << c.input;
    EXPECT_EQ(folder.read("schaedenNachFahrt.cfg"), c.damages) << c.input;
  }

  TempFolder folder;
  LiveValueStore store;
  AccidentSignals signals;
  JobControls controls;
  PlainNoticeFlag notice;
  RecordingWindow window;
  FakeUserInterface ui;
  ScriptedPercentDraw percent;

 private:
  std::optional<AccidentHandling> handling_;
};

TEST_F(AccidentHandlingTest, DamagesBeforeTheAccidentAreAppliedButNeverListed) {
  folder.write("schaedenVorUnfall.cfg", "LichtLV\r\nlichtlv\r\nBlinkerL \r\nTuerH\r\n");
  AccidentHandling& accident = start();
  EXPECT_TRUE(store.get(slot::damageLightFrontLeft));
  EXPECT_TRUE(store.get(slot::damageDoorRear));
  EXPECT_FALSE(store.get(slot::damageIndicatorLeft));  // names must match exactly
  EXPECT_FALSE(folder.exists("schaedenVorUnfall.cfg"));

  percent = ScriptedPercentDraw{{99}};  // only BlinkerL is left to roll in the front left zone
  collide(-1.0, 5.0, 10.0);
  accident.evaluate();
  EXPECT_EQ(percent.drawCount, 1);
  EXPECT_EQ(folder.read("schaedenNachFahrt.cfg"), "BlinkerL\r\n");
}

TEST_F(AccidentHandlingTest, VehicleSizeComesFromBusDataOrTakesAllDefaults) {
  // 0.3 across and 5 along, force 10: the front right corner of a bus 1 m wide (lights and
  // indicator, two draws), the front middle of the default bus 2.5 m wide (no rule at force 10).
  const Judgement cases[] = {
      {"9000\r\n12000\r\n1000\r\n", {99, 99}, "LichtRV\r\nBlinkerR\r\n"},
      {"9000\r\n12000,5\r\n1000,5\r\n", {99, 99}, "LichtRV\r\nBlinkerR\r\n"},
      {"9000\r\n12000\r\n", {}, ""},  // too short: all defaults
  };
  for (const Judgement& c : cases) {
    folder.write("busDaten.cfg", c.input);
    judge(c, 0.3, 5.0, 10.0, "0");
  }
}

TEST_F(AccidentHandlingTest, StandingBusGetsTheNoticeOnceThenDamagesAreRolled) {
  AccidentHandling& accident = start();
  collide(0, 0, 0.3);
  std::int32_t holdWhileOpen = JobControls::kHoldNone;
  ui.whileMessageOpen = [&] {
    holdWhileOpen = controls.holdCommand.load();
    accident.evaluate();  // the next tick arrives while the notice is open
  };
  accident.evaluate();

  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Not your fault"});
  EXPECT_EQ(accident.excusedAccidentCount(), 1);
  EXPECT_EQ(holdWhileOpen, JobControls::kHoldSet);
  EXPECT_EQ(controls.holdCommand.load(), JobControls::kHoldClear);
  EXPECT_TRUE(contains(window.log, "focus simulator"));
  EXPECT_TRUE(contains(window.log, "line Damages: "));  // the evaluation during the notice
  EXPECT_TRUE(signals.afterAccidentHoldRunning.load());

  ui.whileMessageOpen = nullptr;
  accident.armEvaluation();
  accident.evaluate();
  EXPECT_EQ(ui.messages().size(), 1U);
  EXPECT_EQ(accident.excusedAccidentCount(), 1);
  EXPECT_EQ(folder.read("schaedenNachFahrt.cfg"), "");  // a force of 0.3 rolls nothing

  accident.endAccident();
  EXPECT_FALSE(signals.accidentDetected.load());
  EXPECT_FALSE(signals.afterAccidentHoldRunning.load());
  EXPECT_FALSE(notice.shown);

  collide(0, 0, 0.2);  // the next accident is judged afresh
  accident.evaluate();
  EXPECT_EQ(accident.excusedAccidentCount(), 2);
}

// The force the damage rules judge is the collision speed less the plugin's reference: at a
// speed of 8 in the front left zone (lights from force 3, indicator from force 5) the reference
// decides what can break.
TEST_F(AccidentHandlingTest, ReferenceIsTakenFromTheCollisionSpeed) {
  const Judgement cases[] = {
      {"0", {99, 99}, "LichtLV\r\nBlinkerL\r\n"},
      {"4", {99}, "LichtLV\r\n"},
      {"4,5", {99}, "LichtLV\r\n"},
      {"6", {}, ""},
      {"-20", {99, 99, 99}, "LichtLV\r\nBlinkerL\r\nScheibenwischer\r\n"},
  };
  for (const Judgement& c : cases) judge(c, -1.0, 5.0, 8.0, c.input);
}

TEST_F(AccidentHandlingTest, DamageListGrowsAndIsWrittenWholeEachTime) {
  AccidentHandling& accident = start();
  percent = ScriptedPercentDraw{{99, 0, 99, 99}};
  collide(-1.0, 5.0, 6.0);  // front left, force 6: light hits, indicator misses
  accident.evaluate();
  EXPECT_TRUE(contains(window.log, "line Damages: LichtLV"));
  collide(1.0, -5.0, 6.0);  // rear right: light and indicator
  accident.evaluate();
  EXPECT_TRUE(contains(window.log, "line Damages: LichtRH + BlinkerR"));
  EXPECT_EQ(folder.read("schaedenNachFahrt.cfg"), "LichtLV\r\nLichtRH\r\nBlinkerR\r\n");
}

TEST_F(AccidentHandlingTest, TimersStartOnceAndTheEvaluationStopsItself) {
  AccidentHandling& accident = start();
  accident.armEvaluation();
  EXPECT_TRUE(window.log.empty());  // no accident, nothing to evaluate

  collide(0, 0, 1.0);
  accident.armEvaluation();
  accident.armEvaluation();
  accident.evaluate();
  accident.armEvaluation();
  accident.evaluate();
  EXPECT_EQ(window.log, (std::vector<std::string>{
                            "start evaluation", "stop evaluation", "start damageLineRelease",
                            "line Damages: ", "start flagRefresh", "start afterAccidentHold",
                            "start evaluation", "stop evaluation", "line Damages: "}));
}

TEST_F(AccidentHandlingTest, UnwritableDamageFileStillEndsTheAccident) {
  std::filesystem::create_directory(folder.file("schaedenNachFahrt.cfg"));
  AccidentHandling& accident = start();
  collide(0, 0, 1.0);
  EXPECT_THROW(accident.evaluate(), std::system_error);
  EXPECT_TRUE(signals.afterAccidentHoldRunning.load());
  EXPECT_TRUE(contains(window.log, "start afterAccidentHold"));
}

// The refresh writes each set flag false and at once true again; only a reply built between the
// two writes could tell, so what is checked here is that it loses no damage and adds none.
TEST_F(AccidentHandlingTest, FlagRefreshNeitherLosesNorAddsADamage) {
  AccidentHandling& accident = start();
  store.set(slot::damageLightFrontLeft, true);
  store.set(slot::damageHeating, true);
  accident.refreshDamageFlags();
  for (const FlagId flag : kDamageFlags) {
    const bool wasSet = flag.index() == slot::damageLightFrontLeft.index ||
                        flag.index() == slot::damageHeating.index;
    EXPECT_EQ(store.get(flag), wasSet) << flag.index();
  }
}

}  // namespace
}  // namespace kandrel
