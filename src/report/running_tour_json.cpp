/*
 * Builds the cockpit's view of the running tour as one compact JSON text; texts pass through
 * withoutControls, and a job or delay that is not known becomes null.
 */
#include "report/running_tour_json.h"

#include <nlohmann/json.hpp>

#include "common/number_text.h"
#include "report/shown_text.h"

namespace kandrel {

std::string runningTourJson(const RunningTour& tour) {
  using Json = nlohmann::json;
  Json job = nullptr;
  if (tour.job) {
    job = Json{{"line", withoutControls(tour.job->line)},
               {"tour", withoutControls(tour.job->tour)},
               {"start", withoutControls(tour.job->startTime)}};
  }
  Json stops = Json::array();
  for (const TourMark& stop : tour.stops) {
    stops.push_back(Json{{"stop", withoutControls(stop.text)},
                         {"clock", secondsToClockText(stop.clock)},
                         {"delay", stop.delayMinutes ? Json(*stop.delayMinutes) : Json(nullptr)}});
  }
  const Json body{{"job", job}, {"stops", stops}, {"lastReport", tour.lastReport.has_value()}};
  // Replaces invalid UTF-8 with U+FFFD; nlohmann's default handler would throw on such a byte.
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kandrel
