/*
 * Watches one program folder by polling: each pass first answers a finished tour, then tells
 * result files whose content changed, request markers it takes away and changes of the clock
 * marker. What was last seen is kept between passes so that nothing is told twice. The tour number
 * and start time also live on and advance with each finished tour, so one object must serve the
 * whole watch.
 */
#include "career_watch.h"

#include <cstdio>
#include <vector>

#include "common/demo_route.h"
#include "exchange_files.h"

namespace kandrel::tools {
namespace {

constexpr int kMinutesBetweenTours = 30;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text += ", ";
    text += line;
  }
  return text.empty() ? "none" : text;
}

// The hour wraps at midnight: 1450 minutes give 24 % 24 and 10, so "00:10".
std::string clockText(int minutes) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
  return text;
}

// What each result file means to the career application, told from its lines.
std::string describe(const std::string& name, const std::vector<std::string>& lines) {
  auto line = [&lines](std::size_t index) { return index < lines.size() ? lines[index] : "?"; };
  if (name == "schaedenNachFahrt.cfg") return "damages after the drive: " + joined(lines);
  if (name == "geblitzt.cfg") {
    return "speed camera " + line(0) + " flashed the bus at " + line(1) + " km/h, limit " + line(2);
  }
  return "tank level at the start of the tour: " + line(0);  // tank.cfg
}

}  // namespace

// Later jobs count on from the demo tour's number, hence its text is turned into an int. The
// stream is kept by reference and must outlive the watch.
CareerWatch::CareerWatch(std::filesystem::path folder, std::ostream& out)
    : folder_(std::move(folder)),
      out_(out),
      tour_(std::stoi(std::string(demo::kTour))),
      startMinutes_(demo::kStartMinutes) {}

void CareerWatch::poll() {
  answerFinishedTour();
  for (const char* name : {"schaedenNachFahrt.cfg", "geblitzt.cfg", "tank.cfg"})
    tellWhenChanged(name);
  takeMarker("kollision.anfrage", "the driver switched AI collisions off");
  takeMarker("minimap.anfrage", "the driver asks for the minimap");
  tellClockMarker();
}

void CareerWatch::answerFinishedTour() {
  const auto request = folder_ / "abschliessen.anfrage";
  const auto content = readWholeFile(request);
  if (!content) return;
  // Taken away before the answer: if it stayed, the next poll would count the same request as
  // another finished tour.
  std::filesystem::remove(request);
  const auto lines = splitLines(*content);
  out_ << "career: tour finished, tank level " << (lines.empty() ? "?" : lines[0])
       << ", accidents not the driver's fault: " << (lines.size() < 2 ? "?" : lines[1])
       << std::endl;

  // The next tour starts with a fresh tank reading.
  std::filesystem::remove(folder_ / "tank.cfg");
  // Forgotten as well, so a new reading is told even when its content equals the old one.
  lastSeen_.erase("tank.cfg");
  // Evaluated: the driver may finish the next tour.
  writeLinesAtomically(folder_ / "buttonenable.anfrage", {});
  // A tour 3 starting at minute 870 would be followed by tour 4 at minute 900, written "15:00".
  ++tour_;
  startMinutes_ += kMinutesBetweenTours;
  const std::vector<std::string> job = {std::string(demo::kLine), std::to_string(tour_),
                                        clockText(startMinutes_)};
  writeLinesAtomically(folder_ / "neuerAuftrag.anfrage", job);
  out_ << "career: new job: line " << job[0] << ", tour " << job[1] << ", start " << job[2]
       << std::endl;
}

void CareerWatch::tellWhenChanged(const std::string& name) {
  const auto content = readWholeFile(folder_ / name);
  if (!content) {
    // A file that vanished and comes back with the same content is told again.
    lastSeen_.erase(name);
    return;
  }
  const auto last = lastSeen_.find(name);
  if (last != lastSeen_.end() && last->second == *content) return;
  lastSeen_[name] = *content;
  out_ << "career: " << describe(name, splitLines(*content)) << std::endl;
}

void CareerWatch::takeMarker(const std::string& name, const std::string& meaning) {
  std::error_code error;
  // The removal is test and receipt in one. It gives false for an absent marker and also on an
  // error, which does not throw, so a marker that could not be removed is tried again at the next
  // poll.
  if (!std::filesystem::remove(folder_ / name, error)) return;
  out_ << "career: " << meaning << std::endl;
}

void CareerWatch::tellClockMarker() {
  const bool present = std::filesystem::exists(folder_ / "uhrzeit.kdl");
  // This marker is left in place, so only its coming and going is told. Since the state starts as
  // false, a first poll without the marker says nothing.
  if (present == clockMarkerSeen_) return;
  clockMarkerSeen_ = present;
  out_ << "career: "
       << (present ? "the simulator clock was set back" : "the simulator clock is right again")
       << std::endl;
}

}  // namespace kandrel::tools
