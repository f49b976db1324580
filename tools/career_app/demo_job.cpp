/*
 * Fills a program folder with everything a demo drive starts from. Small builders turn the shared
 * demo constants and the caller's settings into lines, and one function creates the folders and
 * writes each file. As the texts, the camera and the picture draw on the same constants, a change
 * to the route reaches them together.
 */
#include "demo_job.h"

#include <cstdio>

#include "common/demo_route.h"
#include "demo_hof.h"
#include "exchange_files.h"
#include "timetable_picture.h"

namespace kandrel::tools {
namespace {

constexpr int kJobKindWithRules = 6;

std::string decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::vector<std::string> jobLines(const DemoJobSettings& settings) {
  return {
      std::string(demo::kHofFile),
      settings.language,
      std::to_string(settings.passengerLimit),
      std::to_string(kJobKindWithRules),
      std::string(demo::kLine),
      std::string(demo::kTour),
      std::string(demo::kStartTime),
      "",
      "",
      "",
      std::to_string(settings.tourBaseline),
  };
}

// The camera's area is a square around the bus position, given by its lower and upper corners.
// With a position of 100.0 and a reach of 25, that axis runs from "75.0" to "125.0".
std::vector<std::string> cameraLines() {
  const double reach = demo::kCameraReachMetres;
  return {
      "[blitzer]",
      std::to_string(demo::kBusTile),
      decimal(demo::kBusPositionX - reach),
      decimal(demo::kBusPositionY - reach),
      "0",
      decimal(demo::kBusPositionX + reach),
      decimal(demo::kBusPositionY + reach),
      std::to_string(demo::kCameraSpeedLimitKmh),
      std::to_string(demo::kCameraNumber),
  };
}

std::vector<std::string> instructionLines() {
  const std::string stops =
      std::string(demo::kStops.front()) + " – " + std::string(demo::kTerminus);
  // The byte order mark is a literal of its own because a hex escape takes in every hex digit
  // after it and would swallow the A of "Auftrag".
  return {
      "\xEF\xBB\xBF"
      "Auftrag: Linie " +
          std::string(demo::kLine) + ", Umlauf " + std::string(demo::kTour) + ", Beginn " +
          std::string(demo::kStartTime),
      "Strecke: " + stops,
      "Bitte Fahrplan einstellen und mit einem Klick auf die Leiste bestätigen.",
      "Im Schloßpark gilt Tempo " + std::to_string(demo::kCameraSpeedLimitKmh) +
          ": dort wird geblitzt.",
  };
}

}  // namespace

void prepareDemoFolder(const std::filesystem::path& folder, const DemoJobSettings& settings) {
  const auto hofFolder = folder / "vehicles" / "Vomaxo";
  const auto textureFolder = folder / "Texture";
  // The folders come first, as the writers below only create files. This also creates the program
  // folder itself when it is absent.
  std::filesystem::create_directories(hofFolder);
  std::filesystem::create_directories(textureFolder);

  writeLinesAtomically(folder / "auftragInfos.cfg", jobLines(settings));
  writeLinesAtomically(hofFolder / std::string(demo::kHofFile), demoHofLines());
  writeLinesAtomically(folder / "blitzer.cfg", cameraLines());
  writeLinesAtomically(folder / "auftragText.txt", instructionLines());
  writeTimetablePicture(textureFolder / std::string(demo::kTimetablePicture));
}

}  // namespace kandrel::tools
