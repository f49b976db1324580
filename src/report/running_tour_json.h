#pragma once

#include <string>

#include "report/tour_recorder.h"

namespace kandrel {

// What the cockpit's Tour tab shows, as JSON: the running job ("job": line, tour, start time, or
// null while nothing is recorded), its stops so far with their delays ("stops": stop, clock as
// "14:32:10", delay in minutes or null) and whether there is a last report ("lastReport").
std::string runningTourJson(const RunningTour& tour);

}  // namespace kandrel
