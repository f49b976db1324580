// The demo's scripted drive, line by line through the plugin feed as the plugin simulator sends
// it, recorded and turned into a report: the report's figures are the script's.
#include <gtest/gtest.h>

#include "accident/collision_zone.h"
#include "common/demo_route.h"
#include "common/number_text.h"
#include "recorder_rig.h"
#include "report/tour_report.h"
#include "report/tour_summary.h"
#include "server/plugin_feed.h"
#include "tour_script.h"

namespace kandrel::testing {
namespace {

namespace demo = tools::demo;

constexpr int kLinesPerSecond = 20;
constexpr int kDriveSeconds = 4 * 30 + 10;  // four legs of the script and a bit of the fifth
constexpr int kFlashSecond = 45;            // cruising at 58 km/h past the 50 km/h camera
constexpr int kTicketSecond = 70;

struct ScriptedStop {
  std::string name;
  std::int32_t clock;
  double delay;
};

class DemoDrive : public ::testing::Test {
 protected:
  DemoDrive() { controls.jobKind = JobControls::kRuledJobKind; }

  // Plays the drive. The recorder samples at the end of each second, after its last line.
  void drive() {
    PluginFeed feed(rig.store, accident, controls, *rig.recorder);
    PluginExchange exchange(feed);
    long line = 0;
    std::size_t nextStop = script.momentAt(0).nextStop;
    for (int second = 0; second < kDriveSeconds; ++second) {
      if (second == kTicketSecond) rig.store.set(slot::cmdTicket1, true);
      for (int i = 0; i < kLinesPerSecond; ++i, ++line) {
        const std::string text = tools::joinPluginFields(script.fieldsAt(line));
        ASSERT_TRUE(exchange.answer(text));
        ASSERT_TRUE(exchange.afterReply(text));
        // The rig's clock runs ahead of the real one: the line arrives at the rig's moment.
        rig.store.notePluginLine(rig.now);
        if (accident.accidentDetected.exchange(false)) {
          // As accident handling judges it: the zone from where the bus was hit.
          collisionClock = script.momentAt(line).clockSeconds;
          rig.recorder->hand(
              TourEvent::of(TourEvent::Kind::collision,
                            collisionZoneOf(rig.store.get(slot::collisionX),
                                            rig.store.get(slot::collisionY), exchange::BusData{}),
                            {"LichtRV"}));
        }
      }
      const long lastLine = line - 1;
      if (script.momentAt(lastLine).nextStop != nextStop) {
        expectedStops.push_back({std::string(demo::kStops[nextStop]),
                                 script.momentAt(lastLine).clockSeconds,
                                 ParseFloatTolerant(script.fieldsAt(lastLine)[22])});
        nextStop = script.momentAt(lastLine).nextStop;
      }
      if (second == kFlashSecond) {
        flashClock = script.momentAt(lastLine).clockSeconds;
        TourEvent flash = TourEvent::of(TourEvent::Kind::cameraFlash);
        flash.speed = demo::kCruiseSpeedKmh;
        flash.limit = demo::kCameraSpeedLimitKmh;
        rig.recorder->hand(flash);
      }
      rig.step();
    }
    rig.recorder->hand(TourEvent::of(TourEvent::Kind::jobFinished));
    rig.step();
  }

  const TourMark* firstMark(const TourJournal& journal, TourMark::Kind kind) const {
    for (const TourMark& mark : journal.marks) {
      if (mark.kind == kind) return &mark;
    }
    return nullptr;
  }

  RecorderRig rig;
  AccidentSignals accident;
  JobControls controls;
  tools::TourScript script{tools::TourSettings{}};
  std::vector<ScriptedStop> expectedStops;
  std::int32_t collisionClock = 0;
  std::int32_t flashClock = 0;
};

TEST_F(DemoDrive, TheReportsFiguresMatchTheScript) {
  drive();
  const TourJournal journal = rig.latest();
  const TourSummary summary = summarize(journal);

  ASSERT_EQ(expectedStops.size(), 4u);
  ASSERT_EQ(summary.stops.size(), expectedStops.size());
  for (std::size_t i = 0; i < expectedStops.size(); ++i) {
    EXPECT_EQ(summary.stops[i].stop, expectedStops[i].name) << i;
    EXPECT_EQ(summary.stops[i].clock, expectedStops[i].clock) << i;
    EXPECT_EQ(summary.stops[i].delayMinutes, expectedStops[i].delay) << i;
  }
  EXPECT_EQ(summary.drivingSeconds, kDriveSeconds - 1);

  const TourMark* collision = firstMark(journal, TourMark::Kind::collision);
  ASSERT_TRUE(collision);
  EXPECT_NE(collisionClock, 0);
  EXPECT_EQ(collision->clock, collisionClock);
  EXPECT_EQ(collision->text, "RV");  // 1.1 m right of and 4.8 m ahead of the centre

  const TourMark* flash = firstMark(journal, TourMark::Kind::cameraFlash);
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->clock, flashClock);

  const TourMark* ticket = firstMark(journal, TourMark::Kind::commandSold);
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->text, "ticket1");
  EXPECT_EQ(ticket->clock, script.momentAt((kTicketSecond + 1) * kLinesPerSecond - 1).clockSeconds);

  EXPECT_TRUE(journal.finished());
  EXPECT_EQ(firstMark(journal, TourMark::Kind::pluginSilent), nullptr);

  // The report written at the finish lists the stops in the script's order.
  const std::string page = rig.folder.read(
      std::filesystem::relative(reportPathOf(*latestJournal(rig.folder.path())), rig.folder.path())
          .string());
  std::size_t at = 0;
  for (const ScriptedStop& stop : expectedStops) {
    at = page.find("<td>" + stop.name + "</td>", at);
    EXPECT_NE(at, std::string::npos) << stop.name;
  }
}

}  // namespace
}  // namespace kandrel::testing
