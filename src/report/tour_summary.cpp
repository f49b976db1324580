/*
 * Reduces a journal to the figures of its report in two passes: neighbouring samples give the
 * driving time, then the marks give the counts, the stop list and the punctuality. An empty
 * journal yields zero counts and no shares.
 */
#include "report/tour_summary.h"

#include <cmath>

namespace kandrel {

namespace {

constexpr std::int32_t kLongestStep = 60;

// The remote device's three ticket keys; the cash desk's other commands sell nothing.
bool soldATicket(const TourMark& mark) {
  return mark.kind == TourMark::Kind::commandSold &&
         (mark.text == "ticket1" || mark.text == "ticket2" || mark.text == "ticket3");
}

}  // namespace

TourSummary summarize(const TourJournal& journal) {
  TourSummary summary;
  if (journal.job) summary.job = *journal.job;

  for (std::size_t i = 1; i < journal.samples.size(); ++i) {
    const std::int32_t step = journal.samples[i].clock - journal.samples[i - 1].clock;
    // Clocks 100, 101, 161 and 222 make steps of 1, 60 and 61, of which 61 seconds count in all. A
    // clock that stands still or jumps back adds nothing.
    if (step > 0 && step <= kLongestStep) summary.drivingSeconds += step;
  }

  int known = 0;
  int withinOne = 0;
  int withinThree = 0;
  for (const TourMark& mark : journal.marks) {
    summary.collisions += mark.kind == TourMark::Kind::collision ? 1 : 0;
    summary.cameraFlashes += mark.kind == TourMark::Kind::cameraFlash ? 1 : 0;
    summary.ticketsSold += soldATicket(mark) ? 1 : 0;
    if (mark.kind != TourMark::Kind::stopReached) continue;
    const StopDelay stop{mark.text, mark.clock, mark.delayMinutes};
    summary.stops.push_back(stop);
    if (!stop.delayMinutes) continue;
    const double size = std::abs(*stop.delayMinutes);
    ++known;
    withinOne += size <= 1.0 ? 1 : 0;
    withinThree += size <= 3.0 ? 1 : 0;
    // The strict comparison keeps the first of equals: after -4, a delay of 4 changes nothing.
    if (!summary.largestDelay || size > std::abs(*summary.largestDelay->delayMinutes)) {
      summary.largestDelay = stop;
    }
  }
  // Avoids dividing by zero. Delays of 0.5, -2, 5 and one unknown give 1/3 and 2/3.
  if (known > 0) {
    summary.withinOneMinute = static_cast<double>(withinOne) / known;
    summary.withinThreeMinutes = static_cast<double>(withinThree) / known;
  }
  return summary;
}

}  // namespace kandrel
