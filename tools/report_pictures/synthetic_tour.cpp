#include "synthetic_tour.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "report/journal_files.h"

namespace kandrel::tools {
namespace {

constexpr std::array<const char*, 12> kStops = {
    "Hauptbahnhof",   "Königsplatz",  "Mühlenstraße", "Schloßpark",   "Am Bärenbrunnen", "Rathaus",
    "Marktplatz",     "Lindenallee",  "Ostfriedhof",  "Gewerbepark",  "Sportzentrum",    "Grünwald Süd"};
constexpr int kLegSeconds = 150;
constexpr int kStandSeconds = 25;
constexpr int kRampSeconds = 15;
constexpr std::int32_t kStartClock = 14 * 3600 + 30 * 60;

// A small fixed random sequence, so a journal is the same on every run.
class Wander {
 public:
  double next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;  // 0 to 1
  }

 private:
  std::uint64_t state_ = 42;
};

TourMark markAt(TourMark::Kind kind, std::int32_t clock, std::string text = {}) {
  TourMark mark;
  mark.kind = kind;
  mark.clock = clock;
  mark.text = std::move(text);
  return mark;
}

double speedInLeg(int inLeg, int leg) {
  const int driving = kLegSeconds - kStandSeconds;
  if (inLeg >= driving) return 0.0;
  const double cruise = 48.0 + 6.0 * std::sin(leg * 1.3) + 3.0 * std::sin(inLeg / 9.0);
  if (inLeg < kRampSeconds) return cruise * inLeg / kRampSeconds;
  if (inLeg > driving - kRampSeconds) return cruise * (driving - inLeg) / kRampSeconds;
  return cruise;
}

}  // namespace

std::filesystem::path writeSyntheticJourney(const std::filesystem::path& programDir, double hours,
                                            const char* languageCode) {
  const JobHeader job{"42", "3", "14:30", languageCode, "2026-12-15 14:28"};
  std::tm opened{};
  opened.tm_year = 126;
  opened.tm_mon = 11;
  opened.tm_mday = 15;
  opened.tm_hour = 14;
  opened.tm_min = 28;
  const std::filesystem::path path = newJournalPath(programDir, job, opened);
  JournalWriter journal(path);
  journal.append(journalLine(job));

  Wander wander;
  double delay = -0.4;
  int passengers = 4;
  const int seconds = static_cast<int>(hours * 3600);
  for (int second = 0; second < seconds; ++second) {
    const int leg = second / kLegSeconds;
    const int inLeg = second % kLegSeconds;
    const std::int32_t clock = kStartClock + second;
    if (inLeg == 0 && leg > 0) {
      delay += (wander.next() - 0.45) * 1.6;
      passengers = std::max(0, passengers + static_cast<int>(wander.next() * 9) - 3);
    }
    TourSample sample;
    sample.clock = clock;
    sample.delayMinutes = std::round((delay + inLeg / 600.0) * 10.0) / 10.0;
    sample.speedKmh = std::round(speedInLeg(inLeg, leg));
    sample.passengers = passengers;
    sample.nextStop = kStops[static_cast<std::size_t>(leg + 1) % kStops.size()];
    sample.stopRequested = inLeg > kLegSeconds - kStandSeconds - kRampSeconds && inLeg < kLegSeconds - kStandSeconds;
    sample.doorsOpen = inLeg >= kLegSeconds - kStandSeconds + 2 && inLeg < kLegSeconds - 2;
    journal.append(journalLine(sample));

    if (inLeg == 0 && leg > 0) {
      TourMark reached = markAt(TourMark::Kind::stopReached, clock, kStops[static_cast<std::size_t>(leg) % kStops.size()]);
      reached.delayMinutes = sample.delayMinutes;
      journal.append(journalLine(reached));
    }
    if (inLeg == kLegSeconds - 10 && leg % 3 == 1) {
      journal.append(journalLine(markAt(TourMark::Kind::commandSold, clock, "ticket1")));
    }
    if (inLeg == 60 && leg % 16 == 5) {
      TourMark flash = markAt(TourMark::Kind::cameraFlash, clock);
      flash.speedKmh = sample.speedKmh + 9;
      flash.limitKmh = 50;
      journal.append(journalLine(flash));
    }
    if (second == seconds / 3 + 40) {
      TourMark collision = markAt(TourMark::Kind::collision, clock, "RV");
      collision.words = {"LichtRV", "BlinkerR"};
      journal.append(journalLine(collision));
    }
  }
  journal.append(journalLine(markAt(TourMark::Kind::finished, kStartClock + seconds - 1)));
  journal.flush();
  return path;
}

}  // namespace kandrel::tools
