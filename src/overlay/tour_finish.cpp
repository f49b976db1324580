/*
 * Accepts a finish request only once the reader's tour count has risen above its baseline, then
 * writes the request file.
 */
#include "overlay/tour_finish.h"

#include <variant>

#include "common/exchange/exchange_files.h"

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
  // Without a baseline nothing counts as complete. With baseline 3, a count of 3 is refused and 4
  // passes.
  if (!baseline || completedTours(reader) - *baseline <= 0) return Outcome::tourNotComplete;
  exchange::writeFinishRequest(programDir, tankLevel, excusedAccidentCount);
  // Cleared after the write, so an exception there leaves the state unchanged.
  enabled_ = false;
  return Outcome::requested;
}

}  // namespace kandrel
