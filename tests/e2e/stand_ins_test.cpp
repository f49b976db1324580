// The stand-ins must speak Kandrel's formats exactly, or the end-to-end tests would test them
// instead of Kandrel.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "bridge/camera_list.h"
#include "career_watch.h"
#include "common/demo_route.h"
#include "common/western_text.h"
#include "demo_job.h"
#include "e2e/program_folder.h"
#include "e2e/split_fields.h"
#include "exchange_files.h"
#include "ibis/hof_codes.h"
#include "reply_flags.h"
#include "tour_script.h"

namespace kandrel::tools {
namespace {

using kandrel::DestinationCodeRow;
using kandrel::TripRow;

TEST(TourScript, EveryLineHas28FieldsAndOneCollisionAfterTheIgnoredLines) {
  const TourSettings settings{
      .startClockSeconds = 3600, .linesPerSecond = 20, .collisionLine = 100};
  const TourScript script(settings);
  std::string lastCollisionSpeed = "0";
  int collisions = 0;
  for (long line = 0; line < 2000; ++line) {
    const auto fields = script.fieldsAt(line);
    // Joining and splitting again, instead of counting the fields directly, also catches a field
    // whose own text holds the separator: it would come out as more than 28.
    ASSERT_EQ(e2e::splitFields(joinPluginFields(fields), "#####").size(), 28u) << line;
    if (fields[21] != lastCollisionSpeed) {
      ++collisions;
      EXPECT_EQ(line, 100);
      lastCollisionSpeed = fields[21];
    }
  }
  EXPECT_EQ(collisions, 1);
  EXPECT_EQ(script.fieldsAt(0)[17], "3600");
  EXPECT_EQ(script.fieldsAt(20 * 90)[17], "3690");  // the clock runs in real time at the line rate
}

// The flags gather what happens anywhere in the first 2400 lines, so the test fixes neither when
// nor in what order the tour stops, takes a request or speeds up.
TEST(TourScript, TourStopsForStopsWithRequestAndBoardingAndSendsNamesInWindows1252) {
  const TourScript script(TourSettings{});
  bool stood = false, requested = false, cruisedAboveCameraLimit = false;
  int passengersBefore = script.momentAt(0).passengers, passengersAfter = 0;
  std::set<std::string> nextStops;
  for (long line = 0; line < 20 * 120; ++line) {
    const auto moment = script.momentAt(line);
    // Speed and doors are read from the same moment: a halt with closed doors does not count, nor
    // do doors open while the bus rolls.
    stood = stood || (moment.speedKmh == 0 && moment.doorsOpen);
    requested = requested || moment.stopRequested;
    cruisedAboveCameraLimit =
        cruisedAboveCameraLimit || moment.speedKmh > demo::kCameraSpeedLimitKmh + 3;
    passengersAfter = moment.passengers;
    nextStops.insert(script.fieldsAt(line)[26]);
  }
  EXPECT_TRUE(stood);
  EXPECT_TRUE(requested);
  EXPECT_TRUE(cruisedAboveCameraLimit);
  EXPECT_GT(passengersAfter, passengersBefore);
  EXPECT_EQ(nextStops.count("K\xF6nigsplatz"), 1u);
  // The literal is cut before the "e" because a hex escape takes in every hex digit that follows:
  // \xDFe would be read as one escape. "Süd" is cut before its "d" for the same reason.
  EXPECT_EQ(nextStops.count("M\xFChlenstra\xDF"
                            "e"),
            1u);
  EXPECT_EQ(script.fieldsAt(0)[23],
            "Gr\xFCnwald S\xFC"
            "d");
}

// The demo's tour: the route once, four times as fast, then the bus stands at the terminus with
// no next stop, so Kandrel sees the terminus reached.
TEST(TourScript, TheDemoDrivesTheRouteToItsTerminusWithinItsFortySeconds) {
  // 800 lines at 20 per second are 40 real seconds, and four times as fast they cover 160 seconds
  // of the simulator.
  const TourScript script(
      TourSettings{.linesPerSecond = 20, .timeLapse = 4, .endAtTerminus = true});
  std::vector<std::string> nextStops;
  long arrival = -1;
  for (long line = 0; line < 20 * 40; ++line) {
    const std::string nextStop = script.fieldsAt(line)[26];
    // Notes a stop only when it differs from the one before, so the list shows the order of the
    // stops and would show one twice if the tour came back to it.
    if (nextStops.empty() || nextStops.back() != nextStop) nextStops.push_back(nextStop);
    if (arrival < 0 && script.momentAt(line).atTerminus) arrival = line;
  }
  EXPECT_EQ(nextStops, (std::vector<std::string>{"K\xF6nigsplatz",
                                                 "M\xFChlenstra\xDF"
                                                 "e",
                                                 "Schlo\xDFpark", "Am B\xE4renbrunnen",
                                                 "Gr\xFCnwald S\xFC"
                                                 "d",
                                                 ""}));
  EXPECT_EQ(arrival, 20 * 36);  // 144 simulator seconds
  const auto standing = script.momentAt(20 * 40 - 1);
  EXPECT_EQ(standing.speedKmh, 0);
  EXPECT_TRUE(standing.doorsOpen);
  EXPECT_EQ(standing.clockSeconds, script.momentAt(0).clockSeconds + 159);  // the clock runs on
}

// One flag is set in each part of the reply, index 1 among the damages and index 25 among the
// rest. Comparing the whole result shows that neither range names a flag of the other.
TEST(ReplyFlags, ReadsTheFlagsOfAWellFormedReplyOnly) {
  std::vector<std::string> fields(kReplyFlagCount, "0");
  fields[1] = "1";
  fields[25] = "1";
  const auto flags = parseReply(joinPluginFields(fields));
  ASSERT_TRUE(flags);
  EXPECT_EQ(namesOfSetFlags(*flags, 0, kDamageFlagCount), "damageLightFrontRight");
  EXPECT_EQ(namesOfSetFlags(*flags, kDamageFlagCount, kReplyFlagCount), "cmdTicket1");

  const std::string valid = joinPluginFields(std::vector<std::string>(kReplyFlagCount, "0"));
  // In order: no text, the last flag cut off (five separator signs and a digit), one flag too
  // many, an empty field at the end, a flag that is neither 0 nor 1, and a second flag without its
  // digit. The last one keeps the right number of fields, so counting them is not enough to refuse
  // it.
  for (const std::string& broken :
       {std::string(), valid.substr(0, valid.size() - 6), valid + "#####0", valid + "#####",
        "2" + valid.substr(1), valid.substr(0, 5) + "####" + valid.substr(10)}) {
    EXPECT_FALSE(parseReply(broken)) << broken;
  }
}

TEST(WesternText, ConvertsLatinLettersAndRefusesTheRest) {
  EXPECT_EQ(utf8ToWindows1252("Grünwald Süd, Schloß"),
            "Gr\xFCnwald S\xFC"
            "d, Schlo\xDF");
  EXPECT_EQ(windows1252ToUtf8("Gr\xFCnwald"), "Grünwald");
  // Whole UTF-8 but no Latin letter: it throws and puts no substitute in its place. The next case
  // is a lead byte without the byte that has to follow it.
  EXPECT_THROW(utf8ToWindows1252("5 €"), std::invalid_argument);
  EXPECT_THROW(utf8ToWindows1252("\xC3"), std::invalid_argument);
}

// The prepared folder read back with Kandrel's own readers.
TEST(DemoJob, KandrelFindsTheDemoHofFileAndTheCameraOnTheBusPosition) {
  const e2e::ProgramFolder folder;
  prepareDemoFolder(folder.path(), DemoJobSettings{});

  std::vector<DestinationCodeRow> destinations;
  std::vector<TripRow> trips;
  // The lists are compared only once the reader says it replaced them, hence the ASSERT on
  // listsReplaced.
  const auto read = readHofCodes(folder.path(), destinations, trips);
  ASSERT_TRUE(read.listsReplaced);
  EXPECT_FALSE(read.scan.damaged());
  EXPECT_EQ(destinations, (std::vector<DestinationCodeRow>{{"0", "Betriebsfahrt"},
                                                           {"1", "Hauptbahnhof"},
                                                           {"17", "Grünwald Süd"},
                                                           {"99", "Nicht einsteigen"}}));
  ASSERT_EQ(trips.size(), 2u);
  // The last column is the code of the trip's destination in the list above: 17 for Grünwald Süd,
  // and 1 for Hauptbahnhof on the way back.
  EXPECT_EQ(trips[0], (TripRow{"42", "01", "Hauptbahnhof", "Grünwald Süd", "17"}));
  EXPECT_EQ(trips[1], (TripRow{"42", "02", "Grünwald Süd", "Hauptbahnhof", "1"}));

  const auto cameras = loadCameraList(folder.path());
  EXPECT_FALSE(cameras.badRecordLine);
  ASSERT_EQ(cameras.cameras.size(), 1u);
  // The camera has to cover the very position the demo gives the bus, or driving too fast there
  // would set nothing off.
  EXPECT_TRUE(cameras.cameras[0].covers(demo::kBusTile, demo::kBusPositionX, demo::kBusPositionY));
  EXPECT_EQ(cameras.cameras[0].speedLimit(), demo::kCameraSpeedLimitKmh);
  EXPECT_TRUE(
      std::filesystem::exists(folder.path() / "Texture" / std::string(demo::kTimetablePicture)));
}

// The three files written here are what the watch finds after a drive. The first poll has to
// answer them, and the second finds the damages file again and must not repeat its content.
TEST(CareerWatch, AnswersAFinishedTourWithTheNextJobAndTellsResultsOnce) {
  const e2e::ProgramFolder folder;
  std::ostringstream told;
  CareerWatch careerWatch(folder.path(), told);
  folder.write("schaedenNachFahrt.cfg", {"LichtRV", "BlinkerR"});
  folder.write("tank.cfg", {"87.3"});
  folder.write("abschliessen.anfrage", {"80.1", "1"});
  careerWatch.poll();
  careerWatch.poll();

  EXPECT_FALSE(folder.has("abschliessen.anfrage"));
  EXPECT_FALSE(folder.has("tank.cfg")) << "the next tour needs a fresh tank reading";
  const auto job = folder.lines("neuerAuftrag.anfrage");
  ASSERT_TRUE(job);
  EXPECT_EQ(*job, (std::vector<std::string>{"42", "4", "15:00"}));
  const std::string text = told.str();
  EXPECT_NE(text.find("accidents not the driver's fault: 1"), std::string::npos) << text;
  // The first and the last place of the text are the same, so it was not told a second time.
  EXPECT_EQ(text.find("damages after the drive: LichtRV, BlinkerR"),
            text.rfind("damages after the drive: LichtRV, BlinkerR"))
      << "told twice:\n"
      << text;
}

TEST(ExchangeFiles, SplitsLinesAtEveryLineEnd) {
  using Lines = std::vector<std::string>;
  // "\r\n" is one line end, not two, and "\n" or "\r" alone ends a line as well.
  EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  // A line end closes its line and opens no further one, so two of them give two lines. Empty text
  // gives no line at all, whereas splitFields gives one empty field.
  EXPECT_EQ(splitLines("a\r\n\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(splitLines(""), Lines{});
}

}  // namespace
}  // namespace kandrel::tools
