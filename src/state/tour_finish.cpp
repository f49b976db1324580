/*
 * Decides whether a tour counts as finished by comparing the reader's count with the job's
 * baseline, then moves the enabled flag and the journal along with the outcome.
 */
#include "state/tour_finish.h"

#include <variant>

namespace kandrel {

namespace {

constexpr int kCompletedToursIndex = 0;

double completedTours(const ReaderValues& reader) {
  return std::visit([](auto value) { return static_cast<double>(value); },
                    reader.getRecordValue(kCompletedToursIndex));
}

}  // namespace

TourFinish::Outcome TourFinish::request(const ReaderValues& reader, std::string_view tankLevel,
                                        std::int32_t excusedAccidentCount,
                                        const std::filesystem::path& programDir) {
  const std::optional<std::int32_t> baseline = reader.getTourBaseline();
  // An unknown baseline refuses too. With baseline 5, a count of 5 gives 0 and is refused, while 6
  // gives 1 and passes.
  if (!baseline || completedTours(reader) - *baseline <= 0) return Outcome::tourNotComplete;
  // Written first, so a throw leaves the flag and journal untouched.
  exchange::writeFinishRequest(programDir, tankLevel, excusedAccidentCount);
  enabled_ = false;
  tourEvents_.hand(TourEvent::of(TourEvent::Kind::jobFinished));
  return Outcome::requested;
}

void TourFinish::beginJob(const exchange::JobSchedule& schedule) {
  enabled_ = true;
  // Missing fields become empty words, keeping the three positions fixed.
  tourEvents_.hand(TourEvent::of(
      TourEvent::Kind::jobStarted, {},
      {schedule.line.value_or(""), schedule.tour.value_or(""), schedule.startTime.value_or("")}));
}

}  // namespace kandrel
