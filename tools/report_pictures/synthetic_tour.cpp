/*
 * Invents bus drives and writes them as journals, either one drive in detail with a sample each
 * second, or many coarse ones with a sample each minute. Both ways write the job header first,
 * then samples and marks in clock order, and flush at the end. Chance values come from one Wander
 * per call, which starts from the same state, so results depend on the order of the draws: adding
 * or moving a call of next() changes every value drawn after it.
 */
#include "synthetic_tour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

#include "report/journal_writer.h"
#include "report/logbook.h"

namespace kandrel::tools {
namespace {

// Indexes into this list are taken modulo its size, so a long drive starts again at the first
// stop.
constexpr std::array<const char*, 12> kStops = {"Hauptbahnhof", "Königsplatz",     "Mühlenstraße",
                                                "Schloßpark",   "Am Bärenbrunnen", "Rathaus",
                                                "Marktplatz",   "Lindenallee",     "Ostfriedhof",
                                                "Gewerbepark",  "Sportzentrum",    "Grünwald Süd"};
// A leg is 125 seconds of driving followed by 25 seconds of standing.
constexpr int kLegSeconds = 150;
constexpr int kStandSeconds = 25;
constexpr int kRampSeconds = 15;
constexpr std::int32_t kStartClock = 14 * 3600 + 30 * 60;

// A small fixed random sequence, so a journal is the same on every run.
class Wander {
 public:
  // The multiplication wraps at 64 bits by design. The shift keeps the upper 53 bits, which a
  // double holds exactly, and the divisor is 2 to the power of 53, so the result stays below 1 and
  // next() * 9 cut to an int gives 0 to 8.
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

// Speed rises evenly over the first 15 seconds of a leg, falls evenly from second 110 and is zero
// from second 125. At second 120 it is 5/15 of the cruising speed.
double speedInLeg(int inLeg, int leg) {
  const int driving = kLegSeconds - kStandSeconds;
  if (inLeg >= driving) return 0.0;
  // The two sines keep the cruising speed between 39 and 57, differing from leg to leg and swaying
  // within one.
  const double cruise = 48.0 + 6.0 * std::sin(leg * 1.3) + 3.0 * std::sin(inLeg / 9.0);
  if (inLeg < kRampSeconds) return cruise * inLeg / kRampSeconds;
  if (inLeg > driving - kRampSeconds) return cruise * (driving - inLeg) / kRampSeconds;
  return cruise;
}

}  // namespace

std::filesystem::path writeSyntheticJourney(const std::filesystem::path& programDir, double hours,
                                            const char* languageCode, bool finished) {
  const JobHeader job{"42", "3", "14:30", languageCode, "2026-12-15 14:28"};
  // tm_year counts from 1900 and tm_mon from 0, so this is 15 December 2026, 14:28, the same
  // moment as the text in the job header.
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
    // Runs before the sample is built, so the sample and the stop mark of this second both carry
    // the new delay. The delay moves by -0.72 to just under +0.88 minutes, passengers by -3 to +5
    // but not below zero.
    if (inLeg == 0 && leg > 0) {
      delay += (wander.next() - 0.45) * 1.6;
      passengers = std::max(0, passengers + static_cast<int>(wander.next() * 9) - 3);
    }
    TourSample sample;
    sample.clock = clock;
    // Within a leg the delay grows by up to a quarter of a minute, then is rounded to tenths.
    sample.delayMinutes = std::round((delay + inLeg / 600.0) * 10.0) / 10.0;
    sample.speedKmh = std::round(speedInLeg(inLeg, leg));
    sample.passengers = passengers;
    sample.nextStop = kStops[static_cast<std::size_t>(leg + 1) % kStops.size()];
    // True from second 111 to 124 of the leg, while the bus brakes; the doors are open from second
    // 127 to 147.
    sample.stopRequested =
        inLeg > kLegSeconds - kStandSeconds - kRampSeconds && inLeg < kLegSeconds - kStandSeconds;
    sample.doorsOpen = inLeg >= kLegSeconds - kStandSeconds + 2 && inLeg < kLegSeconds - 2;
    journal.append(journalLine(sample));

    // Leg n begins by marking stop n, the one the samples of the leg before named as next. Leg 0
    // has no such mark.
    if (inLeg == 0 && leg > 0) {
      TourMark reached = markAt(TourMark::Kind::stopReached, clock,
                                kStops[static_cast<std::size_t>(leg) % kStops.size()]);
      reached.delayMinutes = sample.delayMinutes;
      journal.append(journalLine(reached));
    }
    if (inLeg == kLegSeconds - 10 && leg % 3 == 1) {
      journal.append(journalLine(markAt(TourMark::Kind::commandSold, clock, "ticket1")));
    }
    // Legs 5, 21, 37 and so on, so a one-hour drive of 24 legs gets two flashes. Cruising speed
    // here is at least 43, so adding 9 puts the flash above the limit of 50.
    if (inLeg == 60 && leg % 16 == 5) {
      TourMark flash = markAt(TourMark::Kind::cameraFlash, clock);
      flash.speedKmh = sample.speedKmh + 9;
      flash.limitKmh = 50;
      journal.append(journalLine(flash));
    }
    // In a one-hour drive this is second 1240, which is second 40 of leg 8, at cruising speed. A
    // drive of 60 seconds or less ends before this point and has no collision.
    if (second == seconds / 3 + 40) {
      TourMark collision = markAt(TourMark::Kind::collision, clock, "RV");
      collision.words = {"LichtRV", "BlinkerR"};
      journal.append(journalLine(collision));
    }
  }
  if (finished)
    journal.append(journalLine(markAt(TourMark::Kind::finished, kStartClock + seconds - 1)));
  journal.flush();
  return path;
}

void writeSyntheticDrives(const std::filesystem::path& programDir, int drives,
                          const char* languageCode) {
  constexpr std::array<const char*, 5> kLines = {"42", "7", "N3", "110",
                                                 "Bahnhofsvorplatz/Zentralomnibusbahnhof(ZOB)"};
  Wander wander;
  double skill = 0.0;  // the driver gets better over the weeks, with good and bad days
  for (int drive = 0; drive < drives; ++drive) {
    // Counts back from the 15th, two drives to a day. Of 40 drives, the first lies 20 days before,
    // on 25 November, and the last two lie on 14 December.
    const int daysBefore = 1 + (drives - 1 - drive) / 2;
    std::tm opened{};
    opened.tm_year = 126;
    opened.tm_mon = 11;
    opened.tm_mday = 15 - daysBefore;
    opened.tm_hour = drive % 2 == 0 ? 8 : 17;
    opened.tm_min = static_cast<int>(wander.next() * 59);
    // Leaves it to mktime to find out whether daylight saving time applies, so the hour is not
    // shifted.
    opened.tm_isdst = -1;
    std::mktime(&opened);  // days before the 1st fall into the months before
    char openedAt[24];
    std::strftime(openedAt, sizeof openedAt, "%Y-%m-%d %H:%M", &opened);
    const char* line =
        kLines[static_cast<std::size_t>(wander.next() * kLines.size()) % kLines.size()];
    const JobHeader job{line, std::to_string(1 + drive % 9), "08:00",
                        drive == drives - 1 ? languageCode : "eng", openedAt};
    const std::filesystem::path path = newJournalPath(programDir, job, opened);
    JournalWriter journal(path);
    journal.append(journalLine(job));

    // Reaches 1 after about two thirds of the drives; with 40 drives it grows by 0.0375 each time.
    skill = std::min(1.0, skill + 1.5 / drives);
    // The delay changes by at most half of this per stop. At full skill the spread is 1.5 to 3.5.
    const double spread = 4.0 - 2.5 * skill + wander.next() * 2.0;
    const int stops = 8 + static_cast<int>(wander.next() * 14);
    std::int32_t clock = kStartClock;
    double delay = 0.0;
    for (int stop = 0; stop < stops; ++stop) {
      // The clock advances in the loop header, so the stop mark below comes one minute after the
      // third sample.
      for (int minute = 0; minute < 3; ++minute, clock += 60) {
        TourSample sample;
        sample.clock = clock;
        sample.speedKmh = 40;
        sample.nextStop = kStops[static_cast<std::size_t>(stop + 1) % kStops.size()];
        journal.append(journalLine(sample));
      }
      delay = std::clamp(delay + (wander.next() - 0.5) * spread, -4.0, 7.0);
      TourMark reached = markAt(TourMark::Kind::stopReached, clock,
                                kStops[static_cast<std::size_t>(stop) % kStops.size()]);
      reached.delayMinutes = std::round(delay * 10.0) / 10.0;
      journal.append(journalLine(reached));
      if (wander.next() < 0.3)
        journal.append(journalLine(markAt(TourMark::Kind::commandSold, clock, "ticket1")));
    }
    // The chance shrinks as skill grows and is zero at full skill. The draw is made even then,
    // which keeps the later draws in step.
    if (wander.next() < 0.15 * (1.0 - skill))
      journal.append(journalLine(markAt(TourMark::Kind::collision, clock, "RV")));
    if (wander.next() < 0.2)
      journal.append(journalLine(markAt(TourMark::Kind::cameraFlash, clock)));
    journal.append(journalLine(markAt(TourMark::Kind::finished, clock)));
    // The figures are worked out from the path, not from the writer, so the lines must be written
    // out first.
    journal.flush();
    figuresOfJournal(path, noEventLog());  // kept, as after the drive's report
  }
}

}  // namespace kandrel::tools
