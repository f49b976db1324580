#include "report/tour_summary.h"

#include <cmath>

namespace kandrel {

namespace {

constexpr std::int32_t kLongestStep = 60;

}  // namespace

TourSummary summarize(const TourJournal& journal) {
  TourSummary summary;
  if (journal.job) summary.job = *journal.job;

  for (std::size_t i = 1; i < journal.samples.size(); ++i) {
    const std::int32_t step = journal.samples[i].clock - journal.samples[i - 1].clock;
    if (step > 0 && step <= kLongestStep) summary.drivingSeconds += step;
  }

  int known = 0;
  int withinOne = 0;
  int withinThree = 0;
  for (const TourMark& mark : journal.marks) {
    if (mark.kind != TourMark::Kind::stopReached) continue;
    const StopDelay stop{mark.text, mark.clock, mark.delayMinutes};
    summary.stops.push_back(stop);
    if (!stop.delayMinutes) continue;
    const double size = std::abs(*stop.delayMinutes);
    ++known;
    withinOne += size <= 1.0 ? 1 : 0;
    withinThree += size <= 3.0 ? 1 : 0;
    if (!summary.largestDelay || size > std::abs(*summary.largestDelay->delayMinutes)) {
      summary.largestDelay = stop;
    }
  }
  if (known > 0) {
    summary.withinOneMinute = static_cast<double>(withinOne) / known;
    summary.withinThreeMinutes = static_cast<double>(withinThree) / known;
  }
  return summary;
}

}  // namespace kandrel
