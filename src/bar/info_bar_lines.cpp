/*
 * Turns the input of one refresh into the texts and colours of the bar. While there is a clock but
 * no confirmed schedule, the clock line and the right area prompt for the schedule and the
 * passenger line shows the job; after that come the live values, with stop request, accident and
 * break laid over them. The clock line is then rebuilt from clockBase_ at each refresh, so a
 * warning disappears once its input does.
 */
#include "bar/info_bar_lines.h"

#include <cmath>
#include <optional>

#include "common/number_text.h"
#include "i18n/language.h"

namespace kandrel {

namespace {

constexpr std::string_view kWideGap = "        ";  // between the parts of the clock line
constexpr std::string_view kGap = "     ";         // between the parts of the passenger line

double roundHalfToEven(double value) {
  const double nearest = std::round(value);
  if (std::abs(value - std::trunc(value)) != 0.5) return nearest;
  return 2.0 * std::round(value / 2.0);
}

// The clock, the delay and the speed as the driver chose to see them; nullopt when there is
// neither a clock nor a delay yet, so the line keeps what it shows.
std::optional<std::string> liveClockLine(const ClockLineInput& input, const Language& language) {
  std::string delayPart;
  // A delay of "," alone adds no part, yet it counts as a delay in the check for nullopt below.
  if (input.showDelay && input.delay != ",") {
    delayPart = language.text(TextKey::delay) + " " + input.delay + std::string(kWideGap);
  }
  std::string speedPart;
  if (input.showSpeed) {
    const auto speed = tryParseFloatTolerant(input.speed);
    // An empty speed falls back to the clock; an unreadable one leaves the line empty.
    if (!speed) return input.speed.empty() ? input.clockText : std::string();
    speedPart = std::to_string(std::llround(*speed)) + " km/h";
  }
  if (!hasClock(input.clockText) && input.delay.empty()) return std::nullopt;
  return input.clockText + std::string(kWideGap) + delayPart + speedPart;
}

std::string stopsPart(const PassengerLineInput& input, const Language& language) {
  // One known stop is enough for both labels; with neither, the empty result lets the caller keep
  // its old text.
  if (input.nextStop.empty() && input.terminus.empty()) return {};
  return std::string(kGap) + language.text(TextKey::nextStop) + " " + input.nextStop +
         std::string(kGap) + language.text(TextKey::destinationLabel) + " " + input.terminus +
         std::string(kGap);
}

}  // namespace

bool hasClock(std::string_view clockText) { return clockText.size() > 1; }

std::string temperatureText(double celsius, std::string_view decimalSeparator) {
  return formatGeneral(roundHalfToEven(celsius * 10.0) / 10.0, decimalSeparator);
}

void InfoBarLines::showStartTexts() {
  right_ = kProductName;
  // Set as well as clock_, since a refresh without new values shows clockBase_ again.
  clockBase_ = language_.text(TextKey::startingSimulator);
  clock_.text = clockBase_;
  passenger_.text = language_.text(TextKey::pressStart);
}

void InfoBarLines::refreshClockLine(const ClockLineInput& input) {
  // Returns early, so stop request, accident and break are not shown before the schedule is
  // confirmed.
  if (hasClock(input.clockText) && !input.scheduleConfirmed) {
    clockBase_ = language_.text(TextKey::setSchedule);
    clock_.text = clockBase_;
    right_ = language_.text(TextKey::scheduleSetClick);
    return;
  }
  if (!input.finishEnabled) {
    clockBase_ = language_.text(TextKey::minimizeSimulator);
  } else if (auto line = liveClockLine(input, language_)) {
    clockBase_ = std::move(*line);
  }
  clock_ = {clockBase_, LineColour::white};
  // The break wins over the accident, the accident over the stop request.
  if (input.stopRequest == "1") {
    clock_ = {clockBase_ + std::string(kWideGap) + language_.text(TextKey::stopRequest),
              LineColour::yellow};
  }
  if (input.accidentDetected) clock_ = {language_.text(TextKey::crash), LineColour::red};
  if (input.breakActive) {
    clock_ = {language_.text(TextKey::breakTitle) + " (" + std::to_string(input.breakSecondsLeft) +
                  " " + language_.text(TextKey::seconds) + ")",
              LineColour::yellow};
  }
}

void InfoBarLines::refreshPassengerLine(const PassengerLineInput& input) {
  if (hasClock(input.clockText) && !input.scheduleConfirmed) {
    passenger_.text = language_.text(TextKey::scheduleLine) + ": " + input.jobLine + " ; " +
                      language_.text(TextKey::scheduleBlock) + ": " + input.jobTour + " ; " +
                      language_.text(TextKey::scheduleStartTime) + ": " + input.jobStartTime;
    return;
  }
  // A held damage line or a break keeps the live texts away, while the colour below is still set.
  if (!input.damageLineHold && !input.breakActive) {
    if (input.finishEnabled) {
      std::string line;
      // A limit of 0 or an empty count drops this part; 12 passengers with a limit of 70 read "12
      // / 70".
      if (input.passengerLimit > 0 && !input.passengers.empty()) {
        line = language_.text(TextKey::passengers) + " " + input.passengers + " / " +
               std::to_string(input.passengerLimit);
      }
      line += stopsPart(input, language_);
      if (!line.empty()) passenger_.text = std::move(line);
    } else {
      passenger_.text = language_.text(TextKey::noEvaluation);
    }
  }
  passenger_.colour = input.breakActive ? LineColour::yellow : LineColour::white;
  if (input.breakActive && !input.breakAllowed)
    passenger_.text = language_.text(TextKey::noMoreBreak);
}

void InfoBarLines::showPluginSilence(std::string text) {
  clock_ = {std::move(text), LineColour::grey};
  // Only the colour changes here, so the last passenger text stays readable in grey.
  passenger_.colour = LineColour::grey;
}

void InfoBarLines::refreshTemperatures(std::string_view inside, std::string_view outside,
                                       bool scheduleConfirmed, std::string_view decimalSeparator) {
  // Comes before the schedule check and resets the texts of all three areas, not just the right
  // one.
  if (outside.empty()) {
    // No data from the plugin yet.
    showStartTexts();
    return;
  }
  // Cuts the last character, so the "C" has to end the text: "21C" becomes "21".
  if (inside.find('C') != std::string_view::npos) inside.remove_suffix(1);
  if (!scheduleConfirmed) return;
  right_ = language_.text(TextKey::temperatureInside) + " " +
           temperatureText(ParseFloatTolerant(inside), decimalSeparator) + " °C\n" +
           language_.text(TextKey::temperatureOutside) + " " +
           temperatureText(ParseFloatTolerant(outside), decimalSeparator) + " °C";
}

}  // namespace kandrel
