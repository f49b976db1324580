/*
 * Computes the tour as a function of the line index alone: momentAt turns the index into simulator
 * time and the state of the bus, fieldsAt writes that state as text fields, and joinPluginFields
 * makes the wire line of them. Nothing is remembered between calls, so indexes can be asked for in
 * any order and a repeated one gives the same answer.
 */
#include "tour_script.h"

#include <algorithm>
#include <cstdio>

#include "common/demo_route.h"
#include "common/western_text.h"

namespace kandrel::tools {
namespace {

// One leg from stop to stop, in seconds of simulator time.
constexpr int kAccelerateSeconds = 8;
constexpr int kCruiseSeconds = 10;
constexpr int kBrakeSeconds = 6;
constexpr int kStandSeconds = 6;
// 30 s: accelerating until 8, cruising until 18, braking until 24, then standing.
constexpr int kLegSeconds = kAccelerateSeconds + kCruiseSeconds + kBrakeSeconds + kStandSeconds;
constexpr int kBoardingPerLeg = 3;
// The moment the bus stops at the terminus: the last leg's standing time begins.
constexpr int kTerminusArrival =
    static_cast<int>(demo::kStops.size() - 2) * kLegSeconds + kLegSeconds - kStandSeconds;

// The collision: 41.5 km/h against a point 1.1 m right of and 4.8 m ahead of the bus's centre.
// The plugin's reference of 12.5 leaves a force of 29: lights, indicator and wiper may break, the
// door (above 35) and the heating (above 30) may not.
constexpr const char* kCollisionSpeed = "41.5";
// Sent with every line, whereas the other collision values stay "0" until the collision.
constexpr const char* kCollisionReference = "12.5";
constexpr const char* kCollisionX = "1.1";
constexpr const char* kCollisionY = "4.8";
constexpr const char* kCollisionZ = "0.4";

std::string withOneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

TourMoment TourScript::momentAt(long lineIndex) const {
  const double elapsed =
      static_cast<double>(lineIndex) * settings_.timeLapse / settings_.linesPerSecond;
  TourMoment moment;
  // The clock follows elapsed and so runs on at the terminus, while the motion below uses the
  // capped seconds.
  moment.clockSeconds = settings_.startClockSeconds + static_cast<int>(elapsed);
  moment.atTerminus = settings_.endAtTerminus && elapsed >= kTerminusArrival;
  // At the terminus the bus stays as it arrived.
  const double seconds = moment.atTerminus ? kTerminusArrival : elapsed;
  const int wholeSeconds = static_cast<int>(seconds);
  const int leg = wholeSeconds / kLegSeconds;
  // Keeps the fraction, so the speed also changes between lines of the same second.
  const double inLeg = seconds - leg * kLegSeconds;

  // The remainder closes the route to a circle: leg 4 heads for stop 5, leg 5 for stop 0 again.
  moment.nextStop = static_cast<std::size_t>(leg + 1) % demo::kStops.size();
  moment.collision = lineIndex == settings_.collisionLine;

  constexpr double cruise = demo::kCruiseSpeedKmh;
  if (inLeg < kAccelerateSeconds) {
    // 4 s into the leg: 58 * 4 / 8 = 29 km/h. Braking mirrors this and is at 29 again after 21 s.
    moment.speedKmh = static_cast<int>(cruise * inLeg / kAccelerateSeconds);
  } else if (inLeg < kAccelerateSeconds + kCruiseSeconds) {
    moment.speedKmh = demo::kCruiseSpeedKmh;
  } else if (inLeg < kLegSeconds - kStandSeconds) {
    const double braking = inLeg - kAccelerateSeconds - kCruiseSeconds;
    moment.speedKmh = static_cast<int>(cruise * (1.0 - braking / kBrakeSeconds));
    moment.stopRequested = true;
  } else {
    moment.doorsOpen = true;
  }
  // One passenger per second of standing: 1 at second 24, 2 at 25, 3 from 26 on. The next leg
  // counts these three in its base, so the number does not jump: leg 0 ends with 8 and leg 1
  // starts with 5 + 3.
  const int boardedThisLeg =
      moment.doorsOpen
          ? std::min(kBoardingPerLeg, static_cast<int>(inLeg) - (kLegSeconds - kStandSeconds) + 1)
          : 0;
  moment.passengers = 5 + leg * kBoardingPerLeg + boardedThisLeg;
  return moment;
}

std::vector<std::string> TourScript::fieldsAt(long lineIndex) const {
  const TourMoment moment = momentAt(lineIndex);
  // moment.collision holds for a single line, but the collision values stay in the fields from
  // that line on.
  const bool collided = lineIndex >= settings_.collisionLine;
  const double minutes =
      static_cast<double>(moment.clockSeconds - settings_.startClockSeconds) / 60.0;

  // The index is the position on the wire; positions not set below go out as "0".
  std::vector<std::string> fields(28, "0");
  fields[0] = std::to_string(moment.speedKmh);
  fields[1] = kCollisionReference;
  fields[2] = withOneDecimal(21.5 + minutes * 0.1);
  fields[3] = std::to_string(moment.passengers);
  fields[5] = withOneDecimal(87.3 - minutes * 0.2);  // tank level
  fields[6] = moment.stopRequested ? "1" : "0";
  fields[8] = moment.doorsOpen ? "1" : "0";
  fields[16] = withOneDecimal(3.5 - minutes * 0.05);
  fields[17] = std::to_string(moment.clockSeconds);
  fields[18] = collided ? kCollisionX : "0";
  fields[19] = collided ? kCollisionY : "0";
  fields[20] = collided ? kCollisionZ : "0";
  fields[21] = collided ? kCollisionSpeed : "0";
  std::string delay = withOneDecimal(-1.9 + minutes * 0.3);
  // Only the delay carries a decimal comma; the first line sends "-1,9".
  std::replace(delay.begin(), delay.end(), '.', ',');
  fields[22] = delay;
  fields[23] = utf8ToWindows1252(demo::kTerminus);
  fields[24] = "";
  fields[25] = settings_.timetablePicture;
  fields[26] = moment.atTerminus ? "" : utf8ToWindows1252(demo::kStops[moment.nextStop]);
  // Yields "4201 17".
  fields[27] =
      std::string(demo::kLine) + std::string(demo::kRoute) + " " + std::string(demo::kTerminusCode);
  return fields;
}

// Empty fields keep their separators, so later fields do not move: 28 fields always have 27
// separators.
std::string joinPluginFields(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += "#####";
    line += fields[i];
  }
  return line;
}

}  // namespace kandrel::tools
