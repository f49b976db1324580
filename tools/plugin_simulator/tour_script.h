#pragma once

#include <string>
#include <vector>

#include "common/demo_route.h"

namespace kandrel::tools {

// What happens on the bus at one moment of the scripted tour.
struct TourMoment {
  int clockSeconds = 0;  // simulator clock, seconds since midnight
  int speedKmh = 0;
  int passengers = 0;
  bool stopRequested = false;
  bool doorsOpen = false;
  bool collision = false;    // this line carries the collision, the first with its collision speed
  std::size_t nextStop = 0;  // index into the demo stops
  bool atTerminus = false;   // the tour is over: the bus stands at the terminus, no next stop
};

struct TourSettings {
  int startClockSeconds = demo::kStartMinutes * 60;
  int linesPerSecond = 20;
  // Kandrel ignores collisions in the first 60 lines that carry a clock.
  int collisionLine = 100;
  // Simulator seconds per real second: the bus drives the same, the stops come sooner.
  int timeLapse = 1;
  // Drive from the first stop to the terminus once and stand there, instead of going round.
  bool endAtTerminus = false;
  // The timetable picture's file name in the simulator's texture folder.
  std::string timetablePicture{demo::kTimetablePicture};
};

// The scripted tour: the bus pulls away, cruises, brakes for a stop (stop requested), stands with
// open doors while passengers board, and goes on to the next stop; the clock runs in real time at
// the chosen line rate. One collision, front right, happens at the chosen line.
class TourScript {
 public:
  explicit TourScript(const TourSettings& settings) : settings_(settings) {}

  TourMoment momentAt(long lineIndex) const;

  // The plugin's 28 fields for that line, texts in Windows-1252.
  std::vector<std::string> fieldsAt(long lineIndex) const;

 private:
  TourSettings settings_;
};

// Fields joined by "#####", without a line end.
std::string joinPluginFields(const std::vector<std::string>& fields);

}  // namespace kandrel::tools
