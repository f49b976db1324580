/*
 * Drives an InfoBar tick by tick against a temporary folder, a live value store and a fake
 * simulator. A test puts values into the store or files into the folder, ticks, and then looks at
 * the two lines, the folder or the fake's call counts. With the fastest settings a refresh is due
 * every second tick, so most steps run two ticks before they look. Normal values, start texts,
 * damages, notices and the grey of a silent plugin compete for the same two lines, and the later
 * tests settle which one shows.
 */
#include "bar/info_bar.h"

#include <gtest/gtest.h>

#include "bar/plugin_silence.h"
#include "i18n/language.h"
#include "platform/fake/fake_simulator_processes.h"
#include "state/accident_signals.h"
#include "state/break_state.h"
#include "state/record_reader.h"
#include "state/tour_finish.h"
#include "store/live_value_store.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

class InfoBarTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  LiveValueStore store;
  Language language{folder.path()};
  BreakState breakState;
  AccidentSignals accidentSignals;
  TourFinish tourFinish;
  platform::FakeSimulatorProcesses simulator;
  // Collects the bare names of marker files the bar reports through its callback because it could
  // not delete them.
  std::vector<std::string> stuckFiles;
  // Declared after everything it is built from: members are constructed in order, and the bar is
  // handed the folder, store, language and states here.
  InfoBar bar{{folder.path(), store, language, breakState, accidentSignals, tourFinish, simulator,
               ",", [this](const std::filesystem::path& file) {
                 stuckFiles.push_back(file.filename().string());
               }}};
  const BarSettings fastest{};  // update rate 209: both lines every second tick

  void ticks(int count) {
    for (int tick = 0; tick < count; ++tick) bar.tick(fastest);
  }
};

TEST_F(InfoBarTest, LinesRefreshAtTheUpdateRate) {
  bar.showStartTexts();
  bar.confirmSchedule();
  store.set(slot::clockText, "14:38:02");
  // A delay of just the separator shows no delay text: the expected line holds clock and speed
  // alone.
  store.set(slot::delay, ",");
  store.set(slot::speed, "47");

  // Rate 200 refreshes on the eleventh tick where 209 refreshes on the second. After ten ticks the
  // start text must still stand, although the store already holds newer values.
  const BarSettings slowest{.updateRate = 200};
  for (int tick = 1; tick <= 10; ++tick) bar.tick(slowest);
  EXPECT_EQ(bar.lines().clockLine().text, language.text(TextKey::startingSimulator));
  bar.tick(slowest);
  EXPECT_EQ(bar.lines().clockLine().text, "14:38:02        47 km/h");
}

TEST_F(InfoBarTest, TankFileIsNeverOverwritten) {
  // A level of 0 produces no file, so the career application does not find an empty tank that was
  // merely not known yet.
  store.set(slot::tankLevel, "0");
  ticks(2);
  EXPECT_FALSE(folder.exists("tank.cfg"));

  store.set(slot::tankLevel, "73.5");
  ticks(2);
  EXPECT_EQ(folder.read("tank.cfg"), "73.5\r\n");

  // The file from the step before still lies there untaken, so 60 must not replace 73.5.
  store.set(slot::tankLevel, "60");
  ticks(2);
  EXPECT_EQ(folder.read("tank.cfg"), "73.5\r\n");

  // Once the career application has taken it, the next due refresh writes the level of the moment.
  std::filesystem::remove(folder.file("tank.cfg"));
  ticks(2);
  EXPECT_EQ(folder.read("tank.cfg"), "60\r\n");
}

// A complete request has three lines: line, tour and start time. One tick is enough to take it
// over, delete the file and withdraw the confirmation.
TEST_F(InfoBarTest, NewJobAsksForTheScheduleAgain) {
  bar.confirmSchedule();
  folder.write("neuerAuftrag.anfrage", "42\r\n3\r\n06:12\r\n");
  bar.tick(fastest);
  EXPECT_FALSE(folder.exists("neuerAuftrag.anfrage"));
  EXPECT_EQ(bar.jobLine(), "42");
  EXPECT_EQ(bar.jobTour(), "3");
  EXPECT_EQ(bar.jobStartTime(), "06:12");
  EXPECT_FALSE(bar.scheduleConfirmed());
}

// Two of the three lines are enough to set line and tour and to have the file deleted, but the
// confirmation is withdrawn only for a complete request.
TEST_F(InfoBarTest, ShortNewJobSetsWhatItHasAndKeepsTheConfirmation) {
  bar.confirmSchedule();
  folder.write("neuerAuftrag.anfrage", "42\r\n3\r\n");
  bar.tick(fastest);
  EXPECT_FALSE(folder.exists("neuerAuftrag.anfrage"));
  EXPECT_EQ(bar.jobLine(), "42");
  EXPECT_EQ(bar.jobTour(), "3");
  EXPECT_EQ(bar.jobStartTime(), "");
  EXPECT_TRUE(bar.scheduleConfirmed());
}

TEST_F(InfoBarTest, ShortJobFileFailsAfterTakingWhatItHas) {
  // Four other lines come before the job's line, which is the fifth. The file ends there, so 42 is
  // already stored when the missing sixth line makes the load throw.
  folder.write("auftragInfos.cfg", "hof\r\ndeu\r\n0\r\n6\r\n42\r\n");
  EXPECT_THROW(bar.loadJobFile(), std::runtime_error);
  EXPECT_EQ(bar.jobLine(), "42");

  folder.write("auftragInfos.cfg", "hof\r\ndeu\r\n0\r\n6\r\n42\r\n3\r\n06:12\r\n");
  bar.loadJobFile();
  EXPECT_EQ(bar.jobStartTime(), "06:12");
}

TEST_F(InfoBarTest, MarkersOfTheCareerApplication) {
  testing::RecordReader reader;
  reader.completedTours = 2;
  reader.baseline = 1;
  // Two completed tours against a baseline of 1 let the request through, which disables the
  // finish. Without this step the enabling marker below would have nothing to change.
  ASSERT_EQ(tourFinish.request(reader, "55", 0, folder.path()), TourFinish::Outcome::requested);
  ASSERT_FALSE(tourFinish.enabled());

  folder.write("closenow", "");
  folder.write("buttonenable.anfrage", "");
  ticks(2);
  EXPECT_EQ(simulator.callCounts().killSimulator, 1);
  EXPECT_FALSE(folder.exists("closenow"));
  EXPECT_TRUE(tourFinish.enabled());
  EXPECT_FALSE(folder.exists("buttonenable.anfrage"));
}

TEST_F(InfoBarTest, AMarkerThatCannotBeDeletedActsOnceUntilItIsGone) {
  folder.writeUndeletableMarker("closenow");
  // The marker is still there on every one of these ticks, yet the simulator may be killed and the
  // file reported just once.
  ticks(10);
  EXPECT_EQ(simulator.callCounts().killSimulator, 1) << "a restarted simulator lives on";
  EXPECT_EQ(stuckFiles, std::vector<std::string>{"closenow"});

  folder.remove("closenow");
  // These ticks let the bar see that the marker is gone. Without them the file written next would
  // pass for the old one and be ignored.
  ticks(2);
  folder.write("closenow", "");
  ticks(2);
  EXPECT_EQ(simulator.callCounts().killSimulator, 2) << "a new appearance acts again";
  // The second marker could be deleted, so it adds no report.
  EXPECT_EQ(stuckFiles.size(), 1u);
}

TEST_F(InfoBarTest, SilentPluginGreysBothLinesUntilItsNextLine) {
  using namespace std::chrono_literals;
  bar.confirmSchedule();
  store.set(slot::clockText, "14:38:02");
  store.set(slot::delay, ",");
  store.set(slot::speed, "47");
  store.set(slot::nextStop, "Markt");
  ticks(2);
  ASSERT_EQ(bar.lines().clockLine().colour, LineColour::white) << "no line yet: nothing is stale";

  // Silence is set up by backdating the last line instead of waiting. 2 s must pass and 4 s must
  // count as a gap, so the limit lies between them.
  store.notePluginLine(std::chrono::steady_clock::now() - 2s);
  ticks(2);
  EXPECT_EQ(bar.lines().clockLine().colour, LineColour::white) << "2 s of silence is no gap yet";

  // Kept in a variable because the expected text names the clock time of this very moment.
  const auto lastLine = std::chrono::steady_clock::now() - 4s;
  store.notePluginLine(lastLine);
  ticks(2);
  const std::string expected = language.textWith(TextKey::noDataSince, localClockText(lastLine));
  EXPECT_EQ(bar.lines().clockLine().text, expected);
  EXPECT_EQ(bar.lines().clockLine().colour, LineColour::grey);
  EXPECT_EQ(bar.lines().passengerLine().colour, LineColour::grey);
  // The clock line's text gives way to the notice of silence, while the passenger line keeps its
  // last values and merely turns grey.
  EXPECT_NE(bar.lines().passengerLine().text.find("Markt"), std::string::npos);

  store.notePluginLine(std::chrono::steady_clock::now());
  ticks(1);  // the first tick after the line brings the values back
  EXPECT_EQ(bar.lines().clockLine().text, "14:38:02        47 km/h");
  EXPECT_EQ(bar.lines().clockLine().colour, LineColour::white);
  EXPECT_EQ(bar.lines().passengerLine().colour, LineColour::white);
}

TEST_F(InfoBarTest, DamageLineHoldsThePassengerLine) {
  bar.confirmSchedule();
  store.set(slot::clockText, "14:38:02");
  store.set(slot::nextStop, "Markt");
  store.set(slot::temperatureOutside, "3");
  // The damage text outlasts refreshes that would otherwise write the next stop, until it is
  // released; the refresh after that brings the stop back.
  bar.showDamageLine("Damages: LichtLV");
  ticks(2);
  EXPECT_EQ(bar.lines().passengerLine().text, "Damages: LichtLV");
  bar.releaseDamageLine();
  ticks(2);
  EXPECT_EQ(bar.lines().passengerLine().text, "     Next Stop: Markt     Destination:      ");
}

// The notice lies over both lines, a sentence each, for a while; the lines go on refreshing
// underneath and show what came meanwhile once it is over. Damages end a notice at once.
TEST_F(InfoBarTest, NoticeShowsInYellowOverBothLinesForAWhile) {
  bar.confirmSchedule();
  store.set(slot::clockText, "14:38:02");
  store.set(slot::nextStop, "Markt");
  ticks(2);
  bar.showNotice("The simulator ran in full screen. Use windowed mode.");
  store.set(slot::clockText, "14:39:00");
  store.set(slot::nextStop, "Rathaus");
  // One tick short of the full time the notice must still stand; the single tick further down ends
  // it and uncovers the values set meanwhile.
  ticks(InfoBar::kNoticeTicks - 1);
  EXPECT_EQ(bar.lines().clockLine().text, "The simulator ran in full screen.");
  EXPECT_EQ(bar.lines().passengerLine().text, "Use windowed mode.");
  EXPECT_EQ(bar.lines().passengerLine().colour, LineColour::yellow);
  ticks(1);
  EXPECT_FALSE(bar.showsNotice());
  EXPECT_EQ(bar.lines().clockLine().text, "14:39:00");
  EXPECT_EQ(bar.lines().passengerLine().text, "     Next Stop: Rathaus     Destination:      ");
  EXPECT_EQ(bar.lines().passengerLine().colour, LineColour::white);

  // With no second sentence the passenger line is left empty rather than showing the values
  // underneath.
  bar.showNotice("One sentence only");
  EXPECT_EQ(bar.lines().clockLine().text, "One sentence only");
  EXPECT_EQ(bar.lines().passengerLine().text, "");
  bar.showDamageLine("Damages: LichtLV");
  // No tick has run since the damage came: ending the notice uncovers the clock line at once,
  // whereas the damage text itself waits for the next refresh.
  EXPECT_EQ(bar.lines().clockLine().text, "14:39:00");
  ticks(2);
  EXPECT_EQ(bar.lines().passengerLine().text, "Damages: LichtLV");
  // While damages hold the passenger line, a new notice is refused.
  bar.showNotice("Use windowed mode");
  EXPECT_FALSE(bar.showsNotice());
}

}  // namespace
}  // namespace kandrel
