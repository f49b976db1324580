/*
 * Builds the demo Hof file in memory: first the name and the destinations, then one block per
 * trip, made by the same loop for both directions. The text is put together as UTF-8 and converted
 * only at the end, so lines added later belong before that step.
 */
#include "demo_hof.h"

#include "common/demo_route.h"
#include "common/western_text.h"

namespace kandrel::tools {
namespace {

struct Trip {
  std::string_view route;
  std::string_view destinationCode;
  bool outward;
};

constexpr std::string_view kDepotCode = "0";
constexpr std::string_view kStationCode = "1";

}  // namespace

std::vector<std::string> demoHofLines() {
  std::vector<std::string> lines = {
      "[friendlyname]",
      "Kandrel Demo",
      "[addterminus_allexit]",
      std::string(kDepotCode),
      "Betriebsfahrt",
      "[addterminus]",
      std::string(kStationCode),
      std::string(demo::kStops.front()),
      "[addterminus_list]",
      "\t" + std::string(demo::kTerminusCode) + "\t" + std::string(demo::kTerminus) + "\t" +
          std::string(demo::kTerminus),
      "{ALLEX}\t99\tNicht einsteigen\t",
      "[end]",
  };
  for (const Trip trip :
       {Trip{demo::kRoute, demo::kTerminusCode, true}, Trip{"02", kStationCode, false}}) {
    lines.push_back("[infosystem_trip]");
    lines.push_back(std::string(demo::kLine) + std::string(trip.route));
    lines.push_back("Linie " + std::string(demo::kLine) + (trip.outward ? " hin" : " zurück"));
    lines.push_back(std::string(trip.destinationCode));
    lines.push_back("[infosystem_busstop_list]");
    // The count must equal the number of stop lines that follow; both come from the same list.
    lines.push_back(std::to_string(demo::kStops.size()));
    if (trip.outward) {
      for (const auto stop : demo::kStops) lines.emplace_back(stop);
    } else {
      for (auto stop = demo::kStops.rbegin(); stop != demo::kStops.rend(); ++stop)
        lines.emplace_back(*stop);
    }
  }
  lines.push_back("[end]");
  for (auto& line : lines) line = utf8ToWindows1252(line);
  return lines;
}

}  // namespace kandrel::tools
