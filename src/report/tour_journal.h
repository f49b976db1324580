#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal of one job: a text file of JSON lines, one record a line. The first line names the
// job; then come the samples (one a second) and the marks (what happened, and when) in the order
// they were seen. Clock times are the simulator's, in seconds since midnight.
namespace kandrel {

struct JobHeader {
  std::string line;
  std::string tour;
  std::string startTime;
  std::string languageCode;
  std::string openedAt;  // local date and time the journal began, "2026-12-15 20:05"

  bool sameJob(const JobHeader& other) const {
    return line == other.line && tour == other.tour && startTime == other.startTime;
  }
};

struct TourSample {
  std::int32_t clock = 0;
  std::optional<double> delayMinutes;  // none while the plugin sends no readable delay
  double speedKmh = 0.0;
  std::int32_t passengers = 0;
  std::string nextStop;  // UTF-8
  bool stopRequested = false;
  bool doorsOpen = false;
};

struct TourMark {
  enum class Kind {
    stopReached,  // text: the stop; delayMinutes at that moment
    collision,    // text: the zone; words: the damages
    cameraFlash,  // speedKmh and limitKmh
    commandSold,  // text: the command
    pluginSilent,
    pluginBack,
    resumed,      // Kandrel started again in the middle of the job
    finished,     // the job was finished
    ended,        // Kandrel ended in the middle of the job (the career application or the driver)
    interrupted,  // found at the next start without an end: Kandrel was killed or the PC went off
  };
  Kind kind = Kind::finished;
  std::int32_t clock = 0;
  std::string text;
  std::vector<std::string> words;
  std::optional<double> delayMinutes;
  double speedKmh = 0.0;
  double limitKmh = 0.0;
};

struct TourJournal {
  std::optional<JobHeader> job;
  std::vector<TourSample> samples;
  std::vector<TourMark> marks;

  bool finished() const { return endedWith(TourMark::Kind::finished); }
  // Whether the recording ended in some way: the job finished, Kandrel ended, or the end found
  // missing at a start. A journal that is not closed was cut off while it was recorded.
  bool closed() const {
    return finished() || endedWith(TourMark::Kind::ended) || endedWith(TourMark::Kind::interrupted);
  }
  bool endedWith(TourMark::Kind kind) const { return !marks.empty() && marks.back().kind == kind; }
};

// One record as its journal line, without the line end. Texts that are no valid UTF-8 (the job
// file's bytes) keep their valid parts.
std::string journalLine(const JobHeader& job);
std::string journalLine(const TourSample& sample);
std::string journalLine(const TourMark& mark);

// Adds the record of one line to the journal. Throws std::invalid_argument for a damaged line
// (cut, no JSON, an unknown kind or a field of the wrong type); the journal is then unchanged.
void addJournalLine(std::string_view line, TourJournal& journal);

}  // namespace kandrel
