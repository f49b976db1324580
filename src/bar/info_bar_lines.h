#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kandrel {

class Language;

enum class LineColour { white, yellow, red, grey };

struct BarLine {
  std::string text;
  LineColour colour = LineColour::white;
};

// Everything the clock line is built from at one refresh.
struct ClockLineInput {
  std::string clockText;
  std::string delay;
  std::string speed;
  std::string stopRequest;
  bool scheduleConfirmed = false;
  bool finishEnabled = true;
  bool showDelay = true;
  bool showSpeed = true;
  bool accidentDetected = false;
  bool breakActive = false;
  std::int32_t breakSecondsLeft = 0;
};

// Everything the passenger line is built from at one refresh.
struct PassengerLineInput {
  std::string clockText;
  std::string passengers;
  std::string nextStop;
  std::string terminus;
  std::string jobLine;
  std::string jobTour;
  std::string jobStartTime;
  std::int32_t passengerLimit = 0;
  bool scheduleConfirmed = false;
  bool finishEnabled = true;
  bool damageLineHold = false;
  bool breakActive = false;
  bool breakAllowed = true;
};

// The info bar's three text areas: the clock line, the passenger line and the
// right text area, with the texts of the current language. A refresh that finds nothing
// new to show leaves its line as it was.
class InfoBarLines {
 public:
  static constexpr std::string_view kProductName = "Kandrel";

  explicit InfoBarLines(const Language& language) : language_(language) {}

  const BarLine& clockLine() const { return clock_; }
  const BarLine& passengerLine() const { return passenger_; }
  const std::string& rightText() const { return right_; }

  // The texts shown before the plugin has sent anything.
  void showStartTexts();

  void refreshClockLine(const ClockLineInput& input);
  void refreshPassengerLine(const PassengerLineInput& input);
  // Both temperatures as the plugin sent them; the inside one may carry a trailing "C".
  void refreshTemperatures(std::string_view inside, std::string_view outside,
                           bool scheduleConfirmed, std::string_view decimalSeparator);

  // The accident handling's line of damages, shown in place of the passenger line.
  void showDamageLine(std::string text) { passenger_.text = std::move(text); }
  // A line put back as it was, or a notice in its place.
  void setClockLine(BarLine line) { clock_ = std::move(line); }
  void setPassengerLine(BarLine line) { passenger_ = std::move(line); }

  // The plugin went silent: the clock line says since when, both lines turn grey until the next
  // refresh with fresh values.
  void showPluginSilence(std::string text);

 private:
  // The clock line without the stop request suffix, so that a line kept from an earlier refresh
  // does not collect one suffix per refresh.
  std::string clockBase_;
  BarLine clock_;
  BarLine passenger_;
  std::string right_;
  const Language& language_;
};

// A clock text of more than one character is a real clock; the plugin sends one character before
// the simulator runs.
bool hasClock(std::string_view clockText);

// A temperature to one decimal, the half rounded to even: 0.25 -> "0,2" with "," as separator.
std::string temperatureText(double celsius, std::string_view decimalSeparator);

}  // namespace kandrel
