/*
 * Tests InfoBarLines, which turns the live values into the clock line, the passenger line and the
 * text on the right, each refresh taking an input struct or plain values. The object keeps its
 * texts between calls, and some inputs leave a line as it was. Tests therefore put a known text
 * there first, and otherwise a leftover from an earlier call could pass for a result. Several
 * states compete for a line, and much of what is checked is which of them wins.
 */
#include "bar/info_bar_lines.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "i18n/language.h"

namespace kandrel {
namespace {

// Without a job file the language is English.
class InfoBarLinesTest : public ::testing::Test {
 protected:
  // The order matters: language is built from the folder's path and lines from language.
  testing::TempFolder folder;
  Language language{folder.path()};
  InfoBarLines lines{language};

  // A normal moment of a running job. Tests change single fields of it, so that a different text
  // can be traced to that field.
  static ClockLineInput liveClock() {
    ClockLineInput input;
    input.clockText = "14:38:02";
    input.delay = "-1,9";
    input.speed = "47";
    input.scheduleConfirmed = true;
    return input;
  }

  static PassengerLineInput livePassengers() {
    PassengerLineInput input;
    input.clockText = "14:38:02";
    input.passengers = "12";
    input.scheduleConfirmed = true;
    return input;
  }
};

TEST_F(InfoBarLinesTest, ClockLineFromLiveValues) {
  struct Case {
    const char* name;
    ClockLineInput input;
    std::string expected;
  };
  // Applies the change to a new copy of the live input, so no case affects another. The lambdas
  // must take auto& or they would change a copy of the copy.
  auto with = [](auto change) {
    ClockLineInput input = liveClock();
    change(input);
    return input;
  };
  const Case cases[] = {
      {"all parts", liveClock(), "14:38:02        Delay: -1,9        47 km/h"},
      {"delay of a lone comma", with([](auto& in) { in.delay = ","; }), "14:38:02        47 km/h"},
      {"delay hidden", with([](auto& in) { in.showDelay = false; }), "14:38:02        47 km/h"},
      {"speed rounded", with([](auto& in) { in.speed = "46.6"; }),
       "14:38:02        Delay: -1,9        47 km/h"},
      {"speed hidden", with([](auto& in) { in.showSpeed = false; }),
       "14:38:02        Delay: -1,9        "},
      {"empty speed falls back to the clock", with([](auto& in) { in.speed = ""; }), "14:38:02"},
      {"unreadable speed", with([](auto& in) { in.speed = "fast"; }), ""},
      {"finish button disabled", with([](auto& in) { in.finishEnabled = false; }),
       "Minimize OMSI..."},
  };
  for (const Case& testCase : cases) {
    // Puts the start text back before each case. That way the empty text expected for an
    // unreadable speed shows that the line was really cleared, not skipped.
    lines.showStartTexts();
    lines.refreshClockLine(testCase.input);
    EXPECT_EQ(lines.clockLine().text, testCase.expected) << testCase.name;
    EXPECT_EQ(lines.clockLine().colour, LineColour::white) << testCase.name;
  }
}

TEST_F(InfoBarLinesTest, OneCharacterClockIsNoClock) {
  lines.showStartTexts();
  const std::string startText = lines.clockLine().text;

  // No schedule request, and with neither clock nor delay the line keeps its text.
  ClockLineInput input;
  // A clock text of one character counts as no clock, so the request for the schedule does not
  // appear either, although a real clock would bring it up at this point.
  input.clockText = "0";
  input.speed = "47";
  input.showSpeed = false;
  lines.refreshClockLine(input);
  EXPECT_EQ(lines.clockLine().text, startText);
  EXPECT_EQ(lines.rightText(), "Kandrel");

  // A delay value is enough to have the line built again, even when the delay itself is hidden.
  // What remains is the clock text "0" and the eight spaces that separate the parts.
  input.delay = "3";
  input.showDelay = false;
  lines.refreshClockLine(input);
  EXPECT_EQ(lines.clockLine().text, "0        ");
}

// The request for the schedule ranks above the accident: with both present the line asks for the
// schedule and the crash is not mentioned.
TEST_F(InfoBarLinesTest, ClockBeforeConfirmationAsksForTheSchedule) {
  ClockLineInput input = liveClock();
  input.scheduleConfirmed = false;
  input.accidentDetected = true;  // not shown until the schedule is set
  lines.refreshClockLine(input);
  EXPECT_EQ(lines.clockLine().text, "Set the schedule in OMSI.");
  EXPECT_EQ(lines.rightText(), language.text(TextKey::scheduleSetClick));
}

TEST_F(InfoBarLinesTest, StopRequestAccidentAndBreakRanked) {
  struct Case {
    bool accident;
    bool pause;
    std::string expected;
    LineColour colour;
  };
  // The break beats the accident, and the accident beats the stop request. Only the stop request
  // adds to the normal line; the other two replace it.
  const Case cases[] = {
      {false, false, "14:38:02        Delay: -1,9        47 km/h        Stop request",
       LineColour::yellow},
      {true, false, "Crash!", LineColour::red},
      {false, true, "Break (431 seconds)", LineColour::yellow},
      {true, true, "Break (431 seconds)", LineColour::yellow},
  };
  for (const Case& testCase : cases) {
    ClockLineInput input = liveClock();
    input.stopRequest = "1";
    input.accidentDetected = testCase.accident;
    input.breakActive = testCase.pause;
    input.breakSecondsLeft = 431;
    lines.refreshClockLine(input);
    EXPECT_EQ(lines.clockLine().text, testCase.expected);
    EXPECT_EQ(lines.clockLine().colour, testCase.colour);
  }
  // The colour is set anew on each refresh, so the yellow of the last case does not stay.
  lines.refreshClockLine(liveClock());
  EXPECT_EQ(lines.clockLine().colour, LineColour::white);
}

TEST_F(InfoBarLinesTest, StopRequestOnAKeptLineIsAddedOnce) {
  lines.showStartTexts();
  ClockLineInput noClock;
  noClock.stopRequest = "1";
  noClock.showSpeed = false;
  // Without clock and delay the line keeps its text, including the stop request added by the
  // refresh before. Adding it each time would show it three times here.
  for (int refresh = 0; refresh < 3; ++refresh) lines.refreshClockLine(noClock);
  EXPECT_EQ(lines.clockLine().text,
            language.text(TextKey::startingSimulator) + "        Stop request");
}

TEST_F(InfoBarLinesTest, PassengerLine) {
  struct Case {
    const char* name;
    std::int32_t limit;
    std::string nextStop;
    std::string terminus;
    std::string expected;
  };
  // A limit of 0 drops the passenger count, and a single stop name is enough to bring both labels.
  // The stops part starts with its own five spaces, so the count alone ends without any.
  const Case cases[] = {
      {"limit and stops", 40, "Markt", "Bahnhof",
       "Passengers: 12 / 40     Next Stop: Markt     Destination: Bahnhof     "},
      {"limit 0 shows only the stops", 0, "Markt", "",
       "     Next Stop: Markt     Destination:      "},
      {"limit without stops", 40, "", "", "Passengers: 12 / 40"},
      {"nothing to show keeps the line", 0, "", "", "kept"},
  };
  for (const Case& testCase : cases) {
    // showDamageLine writes to the passenger line, which makes it a handy way to plant a text that
    // the last case must find unchanged.
    lines.showDamageLine("kept");
    PassengerLineInput input = livePassengers();
    input.nextStop = testCase.nextStop;
    input.terminus = testCase.terminus;
    input.passengerLimit = testCase.limit;
    lines.refreshPassengerLine(input);
    EXPECT_EQ(lines.passengerLine().text, testCase.expected) << testCase.name;
  }
}

TEST_F(InfoBarLinesTest, PassengerLineStates) {
  PassengerLineInput live = livePassengers();
  live.nextStop = "Markt";
  live.jobLine = "42";
  live.jobTour = "3";
  live.jobStartTime = "06:12";
  live.passengerLimit = 40;

  // Before the schedule is confirmed the line shows the job's data, although a next stop and a
  // passenger limit are already known.
  PassengerLineInput unconfirmed = live;
  unconfirmed.scheduleConfirmed = false;
  lines.refreshPassengerLine(unconfirmed);
  EXPECT_EQ(lines.passengerLine().text, "Line: 42 ; Umlauf: 3 ; Starting time: 06:12");

  PassengerLineInput held = live;
  // While the hold is set a refresh leaves the line alone, so the damages stay readable instead of
  // being overwritten by the passenger count.
  held.damageLineHold = true;
  lines.showDamageLine("Damages: LichtLV");
  lines.refreshPassengerLine(held);
  EXPECT_EQ(lines.passengerLine().text, "Damages: LichtLV");

  PassengerLineInput finished = live;
  finished.finishEnabled = false;
  lines.refreshPassengerLine(finished);
  EXPECT_EQ(lines.passengerLine().text, language.text(TextKey::noEvaluation));

  PassengerLineInput pausing = live;
  pausing.breakActive = true;
  lines.refreshPassengerLine(pausing);
  EXPECT_EQ(lines.passengerLine().text, language.text(TextKey::noEvaluation));
  EXPECT_EQ(lines.passengerLine().colour, LineColour::yellow);
  // breakAllowed only chooses the text within a break; breakActive is still true here.
  pausing.breakAllowed = false;
  lines.refreshPassengerLine(pausing);
  EXPECT_EQ(lines.passengerLine().text, language.text(TextKey::noMoreBreak));

  // A refresh without a break turns the yellow line white again.
  lines.refreshPassengerLine(live);
  EXPECT_EQ(lines.passengerLine().colour, LineColour::white);
}

TEST_F(InfoBarLinesTest, TemperaturesWithTheUsersSeparator) {
  // The point becomes the given separator and the trailing C is dropped; a whole number such as 3
  // gets no decimals.
  lines.refreshTemperatures("21.5C", "3", true, ",");
  EXPECT_EQ(lines.rightText(), "Temperature inside: 21,5 °C\nTemperature outside: 3 °C");

  // Halves go to the even digit: 0.25 becomes 0,2 and -2.75 becomes -2,8. Both values are exact in
  // binary, so the tie is real.
  lines.refreshTemperatures("0.25", "-2.75", true, ",");
  EXPECT_EQ(lines.rightText(), "Temperature inside: 0,2 °C\nTemperature outside: -2,8 °C");

  // Before the driver confirmed the schedule the right area keeps its request.
  lines.refreshTemperatures("18", "3", false, ",");
  EXPECT_EQ(lines.rightText(), "Temperature inside: 0,2 °C\nTemperature outside: -2,8 °C");
}

TEST_F(InfoBarLinesTest, NoOutsideTemperatureMeansNoPluginYet) {
  lines.showDamageLine("Damages: LichtLV");
  // An empty outside temperature puts all three texts back to the start, even over a damage line,
  // and the inside value of 21 is not shown.
  lines.refreshTemperatures("21", "", true, ",");
  EXPECT_EQ(lines.rightText(), "Kandrel");
  EXPECT_EQ(lines.clockLine().text, language.text(TextKey::startingSimulator));
  EXPECT_EQ(lines.passengerLine().text, language.text(TextKey::pressStart));
}

}  // namespace
}  // namespace kandrel
