#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/tour_journal.h"
#include "report/tour_summary.h"

namespace kandrel {

// One drive's row of the logbook: its job and the figures of its report.
struct DriveFigures {
  JobHeader job;
  std::string report;  // the report's file name, beside the logbook
  std::int32_t drivingSeconds = 0;
  int stopsServed = 0;
  std::optional<double> withinOneMinute;
  std::optional<double> withinThreeMinutes;
  std::optional<double> largestDelayMinutes;
  int collisions = 0;
  int cameraFlashes = 0;
  int ticketsSold = 0;
};

DriveFigures figuresOf(const TourSummary& summary, std::string reportName);

// The figures as kept beside the journal: one JSON object that names the journal's size, so the
// logbook sees whether the journal grew since.
std::string figuresText(const DriveFigures& figures, std::uintmax_t journalBytes);
// The kept figures when they were taken from a journal of that size; nothing when they are
// older, damaged or of another kind.
std::optional<DriveFigures> figuresFromText(std::string_view text, std::uintmax_t journalBytes);

}  // namespace kandrel
