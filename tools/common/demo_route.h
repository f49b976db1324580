#pragma once

#include <array>
#include <string_view>

// The one demo route every stand-in plays: the plugin simulator drives it, the career application
// stand-in hands it out as a job with a Hof file, a timetable picture and a speed camera.
namespace kandrel::tools::demo {

inline constexpr std::string_view kLine = "42";
inline constexpr std::string_view kRoute = "01";
inline constexpr std::string_view kTour = "3";
inline constexpr std::string_view kStartTime = "14:30";
inline constexpr int kStartMinutes = 14 * 60 + 30;

// Names in UTF-8; on the wire and in the Hof file they are Windows-1252.
inline constexpr std::array<std::string_view, 6> kStops = {
    "Hauptbahnhof", "Königsplatz", "Mühlenstraße", "Schloßpark", "Am Bärenbrunnen", "Grünwald Süd",
};
inline constexpr std::string_view kTerminus = "Grünwald Süd";
inline constexpr std::string_view kTerminusCode = "17";

inline constexpr std::string_view kTimetablePicture = "fahrplan_linie42.bmp";
inline constexpr std::string_view kHofFile = "Kandrel_Demo.hof";

// Cruising speed on the route and the limit of the camera that watches it: every cruise is a hit.
inline constexpr int kCruiseSpeedKmh = 58;
inline constexpr int kCameraSpeedLimitKmh = 50;
inline constexpr int kCameraNumber = 7;

// Where the fake simulator process parks the bus: the map tile and the position within it. The
// camera's zone is a square of twice kCameraReachMetres around it.
inline constexpr int kBusTile = 3;
inline constexpr double kBusPositionX = 512.25;
inline constexpr double kBusPositionY = -87.5;
inline constexpr double kCameraReachMetres = 40.0;

}  // namespace kandrel::tools::demo
