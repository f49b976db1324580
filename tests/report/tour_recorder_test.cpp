#include "report/tour_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "common/file_bytes.h"
#include "recorder_rig.h"

namespace kandrel::testing {
namespace {

std::vector<TourMark::Kind> kindsOf(const TourJournal& journal) {
  std::vector<TourMark::Kind> kinds;
  for (const TourMark& mark : journal.marks) kinds.push_back(mark.kind);
  return kinds;
}

std::size_t journalCount(const RecorderRig& rig) {
  std::size_t count = 0;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(reportFolderOf(rig.folder.path()), error)) {
    count += entry.path().extension() == kJournalExtension ? 1u : 0u;
  }
  return count;
}

TEST(TourRecorder, NothingIsRecordedBeforeTheJobsFirstPluginLine) {
  RecorderRig rig;
  rig.step();
  rig.step();
  EXPECT_FALSE(latestJournal(rig.folder.path()));

  rig.pluginLine(52200, "Rathaus");
  rig.step();
  const TourJournal journal = rig.latest();
  ASSERT_TRUE(journal.job);
  EXPECT_EQ(journal.job->line, "42");
  EXPECT_EQ(journal.job->tour, "3");
  EXPECT_EQ(journal.job->languageCode, "eng");
  ASSERT_EQ(journal.samples.size(), 1u);
  EXPECT_EQ(journal.samples[0].clock, 52200);
  EXPECT_EQ(journal.samples[0].nextStop, "Rathaus");
}

// Each step leaves its records on disk while the recorder runs on: a crash loses at most the
// second being taken.
TEST(TourRecorder, EveryStepIsOnDiskBeforeTheNext) {
  RecorderRig rig;
  for (int second = 0; second < 3; ++second) {
    rig.pluginLine(52200 + second, "Rathaus");
    rig.step();
    EXPECT_EQ(rig.latest().samples.size(), static_cast<std::size_t>(second + 1));
  }
}

TEST(TourRecorder, StopsReachedSilenceAndEventsAreMarkedAtTheSimulatorClock) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus", "-0,4");
  rig.step();
  rig.pluginLine(101, "Markt", "1,2");
  rig.recorder->hand(TourEvent::of(TourEvent::Kind::commandSold, "ticket1"));
  rig.step();
  for (int i = 0; i < 5; ++i) rig.step();  // the plugin falls silent
  rig.pluginLine(140, "Markt");
  TourEvent flash = TourEvent::of(TourEvent::Kind::cameraFlash);
  flash.speed = 61;
  flash.limit = 50;
  rig.recorder->hand(flash);
  rig.step();

  const TourJournal journal = rig.latest();
  using Kind = TourMark::Kind;
  ASSERT_EQ(kindsOf(journal),
            (std::vector<Kind>{Kind::stopReached, Kind::commandSold, Kind::pluginSilent,
                               Kind::pluginBack, Kind::cameraFlash}));
  EXPECT_EQ(journal.marks[0].text, "Rathaus");
  EXPECT_EQ(journal.marks[0].clock, 101);
  EXPECT_EQ(journal.marks[0].delayMinutes, 1.2);
  EXPECT_EQ(journal.marks[1].text, "ticket1");
  EXPECT_EQ(journal.marks[2].clock, 101);
  EXPECT_EQ(journal.marks[4].clock, 140);
  EXPECT_EQ(journal.marks[4].speedKmh, 61);
  EXPECT_EQ(journal.marks[4].limitKmh, 50);
  // A line's values count for the silence limit (three seconds), then none until the plugin is
  // back.
  EXPECT_EQ(journal.samples.size(), 5u);
}

TEST(TourRecorder, FinishingTheJobClosesTheJournalAndWritesItsReport) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus");
  rig.step();
  rig.recorder->hand(TourEvent::of(TourEvent::Kind::jobFinished));
  rig.step();
  rig.pluginLine(101, "Rathaus");
  rig.step();  // after the finish: no job, nothing recorded

  const auto journal = latestJournal(rig.folder.path());
  ASSERT_TRUE(journal);
  EXPECT_TRUE(rig.latest().finished());
  EXPECT_EQ(rig.latest().samples.size(), 2u);  // the finishing step's own sample comes first
  EXPECT_TRUE(std::filesystem::exists(reportPathOf(*journal)));
  EXPECT_EQ(rig.recorder->runningTour().lastReport, reportPathOf(*journal));
}

// Events come from the feed's, the reader's and the windows' threads while the recorder takes its
// steps: none handed over during a step is lost, and the end of the job, handed over last, still
// finishes the journal with its report.
TEST(TourRecorder, EventsHandedOverWhileItStepsAreAllRecorded) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus");
  rig.step();
  constexpr int kSold = 300;
  std::atomic<bool> handedAll = false;
  std::thread seller([&] {
    for (int i = 0; i < kSold; ++i) {
      rig.recorder->hand(TourEvent::of(TourEvent::Kind::commandSold, "ticket1"));
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    rig.recorder->hand(TourEvent::of(TourEvent::Kind::jobFinished));
    handedAll = true;
  });
  while (!handedAll) rig.step();
  seller.join();
  rig.step();

  const TourJournal journal = rig.latest();
  const std::vector<TourMark::Kind> kinds = kindsOf(journal);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), TourMark::Kind::commandSold), kSold);
  EXPECT_TRUE(journal.finished());
  EXPECT_TRUE(rig.recorder->runningTour().lastReport);
}

TEST(TourRecorder, ANewJobBeginsAJournalOfItsOwnAtItsFirstPluginLine) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus");
  rig.step();
  rig.recorder->hand(TourEvent::of(TourEvent::Kind::jobStarted, {}, {"43", "9", "15:00"}));
  rig.step();
  EXPECT_TRUE(rig.latest().finished());  // the old job ended with the new one's arrival

  rig.pluginLine(101, "Bahnhof");
  rig.step();
  const TourJournal journal = rig.latest();
  ASSERT_TRUE(journal.job);
  EXPECT_EQ(journal.job->line, "43");
  EXPECT_EQ(journal.job->tour, "9");
  EXPECT_EQ(journal.job->startTime, "15:00");
  EXPECT_EQ(journalCount(rig), 2u);
}

bool reportShows(const RecorderRig& rig, std::string_view text) {
  const auto journal = latestJournal(rig.folder.path());
  return journal &&
         readFileBytes(reportPathOf(*journal)).value_or("").find(text) != std::string::npos;
}

// The career application's "beenden.anfrage" or the driver closing the bar: the journal is
// closed with its report and the logbook, and goes on when Kandrel comes back with the same job.
TEST(TourRecorder, KandrelEndingWritesTheReportAndTheSameJobGoesOnAfterwards) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus");
  rig.step();
  rig.recorder->end();

  using Kind = TourMark::Kind;
  EXPECT_EQ(kindsOf(rig.latest()), (std::vector<Kind>{Kind::ended}));
  EXPECT_TRUE(reportShows(rig, "Kandrel ended"));
  EXPECT_TRUE(rig.folder.exists("reports/index.html"));
  EXPECT_TRUE(rig.folder.exists("reports/logbook.csv"));

  rig.restart();
  rig.pluginLine(130, "Markt");
  rig.step();
  rig.recorder->end();
  const TourJournal journal = rig.latest();
  EXPECT_EQ(journalCount(rig), 1u);
  EXPECT_EQ(journal.samples.size(), 2u);
  // The stop left before the restart is still seen as reached.
  EXPECT_EQ(kindsOf(journal),
            (std::vector<Kind>{Kind::ended, Kind::resumed, Kind::stopReached, Kind::ended}));
  EXPECT_EQ(journal.marks[2].text, "Rathaus");
  EXPECT_TRUE(reportShows(rig, "Stop reached: Rathaus"));
  EXPECT_TRUE(rig.log.events().empty()) << rig.log.events().front();
}

// Kandrel killed (or the PC off) mid-drive: the next start marks the journal and writes its
// report before any plugin line, and the job, coming back, goes on in the same journal.
TEST(TourRecorder, ADriveKilledMidwayGetsItsReportAtTheNextStart) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus");
  rig.step();
  rig.restart();  // no end(): killed
  EXPECT_FALSE(reportShows(rig, "Rathaus"));

  rig.step();
  using Kind = TourMark::Kind;
  EXPECT_EQ(kindsOf(rig.latest()), (std::vector<Kind>{Kind::interrupted}));
  EXPECT_TRUE(reportShows(rig, "Ended without a finish"));
  EXPECT_TRUE(rig.folder.exists("reports/index.html"));

  rig.pluginLine(130, "Markt");
  rig.step();
  rig.recorder->hand(TourEvent::of(TourEvent::Kind::jobFinished));
  rig.step();
  EXPECT_EQ(journalCount(rig), 1u);
  EXPECT_EQ(kindsOf(rig.latest()), (std::vector<Kind>{Kind::interrupted, Kind::resumed,
                                                      Kind::stopReached, Kind::finished}));
  EXPECT_TRUE(reportShows(rig, "Job finished"));

  // A start after a proper end adds nothing.
  rig.restart();
  rig.step();
  EXPECT_EQ(rig.latest().marks.size(), 4u);
}

// Kandrel's end waits a second at most for the report: a journal closed without its report, or
// with one older than it, gets it at the next start; a current report is left as it is.
TEST(TourRecorder, AClosedJournalWithoutACurrentReportGetsItAtTheNextStart) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus");
  rig.step();
  rig.recorder->end();
  const auto journal = *latestJournal(rig.folder.path());
  const auto report = reportPathOf(journal);
  const auto startAgainWithReport = [&](std::optional<std::filesystem::file_time_type> written) {
    std::filesystem::remove(report);
    if (written) {
      rig.folder.write("reports/" + report.filename().string(), "stale");
      std::filesystem::last_write_time(report, *written);
    }
    rig.restart();
    rig.step();
  };
  const auto journalWritten = std::filesystem::last_write_time(journal);

  startAgainWithReport(std::nullopt);
  EXPECT_TRUE(reportShows(rig, "Kandrel ended"));
  startAgainWithReport(journalWritten - std::chrono::hours(1));
  EXPECT_TRUE(reportShows(rig, "Kandrel ended"));
  startAgainWithReport(journalWritten + std::chrono::hours(1));
  EXPECT_EQ(rig.folder.read("reports/" + report.filename().string()), "stale");
  EXPECT_TRUE(rig.log.events().empty()) << rig.log.events().front();
}

TEST(TourRecorder, AReportThatCannotBeWrittenIsNotedInTheLog) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus");
  rig.step();
  // A folder where the report belongs.
  std::filesystem::create_directories(reportPathOf(*latestJournal(rig.folder.path())) / "held");
  rig.recorder->end();
  ASSERT_EQ(rig.log.events().size(), 1u);
  EXPECT_NE(rig.log.events()[0].find("Tour report of "), std::string::npos);
  EXPECT_NE(rig.log.events()[0].find(" not written"), std::string::npos);
  EXPECT_TRUE(rig.latest().closed());
}

TEST(TourRecorder, AFinishedJobIsNotRecordedAgainAfterARestartUntilANewJobFile) {
  RecorderRig rig;
  rig.pluginLine(100, "Rathaus");
  rig.step();
  rig.recorder->hand(TourEvent::of(TourEvent::Kind::jobFinished));
  rig.step();

  // The job file is older than the finished journal: that job is over.
  const auto journal = *latestJournal(rig.folder.path());
  std::filesystem::last_write_time(
      rig.folder.file("auftragInfos.cfg"),
      std::filesystem::last_write_time(journal) - std::chrono::hours(1));
  rig.restart();
  rig.pluginLine(200, "Rathaus");
  rig.step();
  EXPECT_EQ(journalCount(rig), 1u);

  // The career application hands the same job out again.
  std::filesystem::last_write_time(
      rig.folder.file("auftragInfos.cfg"),
      std::filesystem::last_write_time(journal) + std::chrono::hours(1));
  rig.restart();
  rig.pluginLine(300, "Rathaus");
  rig.step();
  EXPECT_EQ(journalCount(rig), 2u);
}

TEST(TourRecorder, AJournalThatCannotBeWrittenIsNotedOnceAndBlocksNothing) {
  RecorderRig rig;
  // A file where the folder belongs: no journal can be created.
  rig.folder.write("reports", "");
  rig.pluginLine(100, "Rathaus");
  rig.step();
  rig.step();
  std::size_t notes = 0;
  for (const std::string& event : rig.log.events()) {
    notes += event.find("Tour journal not written") != std::string::npos ? 1u : 0u;
  }
  EXPECT_EQ(notes, 1u);
}

}  // namespace
}  // namespace kandrel::testing
