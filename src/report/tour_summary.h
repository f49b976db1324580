#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/tour_journal.h"

namespace kandrel {

struct StopDelay {
  std::string stop;
  std::int32_t clock = 0;
  std::optional<double> delayMinutes;
};

// The figures of a report, taken from a journal.
struct TourSummary {
  JobHeader job;
  // Seconds between samples, gaps over a minute left out: a silent plugin or a Kandrel that was
  // not running adds no driving time.
  std::int32_t drivingSeconds = 0;
  std::vector<StopDelay> stops;  // in the order they were reached
  // Shares (0 to 1) of the stops with a known delay whose delay lies within ±1 and ±3 minutes;
  // none without such a stop.
  std::optional<double> withinOneMinute;
  std::optional<double> withinThreeMinutes;
  // The stop with the largest delay either way (the first of equals).
  std::optional<StopDelay> largestDelay;
  int collisions = 0;
  int cameraFlashes = 0;
  int ticketsSold = 0;  // "ticket1" to "ticket3" gone out to the simulator
};

TourSummary summarize(const TourJournal& journal);

}  // namespace kandrel
