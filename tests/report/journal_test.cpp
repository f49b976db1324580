/*
 * Checks tour journals as text lines and as files. Records go through journalLine into one line
 * each, and addJournalLine parses a line back into a TourJournal; the cut-journal test takes the
 * same path through a file with JournalWriter and readJournal. The remaining tests cover the file
 * names: how they are built, which one counts as the latest, and which pages may be read by name.
 */
#include "report/journal_writer.h"

#include <gtest/gtest.h>

#include "common/log/memory_log.h"
#include "support/temp_folder.h"

namespace kandrel::testing {
namespace {

// Only the clock varies, so the tests tell samples apart by it; 52200 seconds are 14:30:00.
TourSample sampleAt(std::int32_t clock) {
  return TourSample{clock, -1.5, 48.0, 17, "Königsplatz", true, false};
}

TEST(TourJournal, RecordsReadBackAsWritten) {
  TourJournal journal;
  // The job file's bytes need not be UTF-8 ("\xe9" is Windows-1252): the line stays readable.
  addJournalLine(journalLine(JobHeader{"4\xe9", "7", "14:30", "fra", "2026-12-15 20:05"}), journal);
  addJournalLine(journalLine(sampleAt(52200)), journal);
  // A delay that is not known must come back as absent, not as zero.
  TourSample unknownDelay = sampleAt(52201);
  unknownDelay.delayMinutes.reset();
  addJournalLine(journalLine(unknownDelay), journal);
  TourMark collision{TourMark::Kind::collision, 52201, "RV", {"LichtRV", "TuerV"}, {}, 0, 0};
  addJournalLine(journalLine(collision), journal);

  ASSERT_TRUE(journal.job);
  EXPECT_EQ(journal.job->tour, "7");
  EXPECT_EQ(journal.job->languageCode, "fra");
  ASSERT_EQ(journal.samples.size(), 2u);
  EXPECT_EQ(journal.samples[0].delayMinutes, -1.5);
  EXPECT_EQ(journal.samples[0].nextStop, "Königsplatz");
  EXPECT_TRUE(journal.samples[0].stopRequested);
  EXPECT_FALSE(journal.samples[1].delayMinutes);
  ASSERT_EQ(journal.marks.size(), 1u);
  EXPECT_EQ(journal.marks[0].words, (std::vector<std::string>{"LichtRV", "TuerV"}));
}

TEST(TourJournal, DamagedLinesAreRefused) {
  const std::string sample = journalLine(sampleAt(52200));
  for (const std::string& damaged :
       {sample.substr(0, sample.size() / 2), std::string("{\"k\":\"warp\",\"c\":1}"),
        std::string("{\"k\":\"s\",\"c\":\"noon\",\"v\":0,\"p\":0,\"n\":\"\"}"), std::string("42"),
        std::string("")}) {
    // A fresh journal for each line shows that a refused line leaves nothing behind, even when
    // parsing fails partway.
    TourJournal journal;
    EXPECT_THROW(addJournalLine(damaged, journal), std::invalid_argument) << damaged;
    EXPECT_TRUE(journal.samples.empty() && journal.marks.empty());
  }
}

// Kandrel killed while writing: the journal ends in the middle of a line. The report gets
// everything before the cut; the log names the line; a Kandrel that goes on appending starts on a
// fresh line.
TEST(TourJournal, AJournalCutInTheMiddleOfALineGivesEverythingBeforeTheCut) {
  TempFolder folder;
  const auto path = folder.path() / "reports" / "cut.journal";
  {
    JournalWriter writer(path);
    writer.append(journalLine(JobHeader{"42", "3", "14:30", "eng", "2026-12-15 20:05"}));
    for (int second = 0; second < 3; ++second) writer.append(journalLine(sampleAt(52200 + second)));
    const std::string last = journalLine(sampleAt(52203));
    writer.append(last);
    writer.flush();
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - last.size() / 2 - 1);
  }
  MemoryLog log;
  TourJournal journal = readJournal(path, log);
  EXPECT_TRUE(journal.job);
  EXPECT_EQ(journal.samples.size(), 3u);
  EXPECT_EQ(journal.samples.back().clock, 52202);
  EXPECT_TRUE(log.has("cut.journal: line 5 is damaged and was skipped"));

  {
    // Appended straight after the half record, this sample would be lost with it; on its own line
    // it makes the count 3 + 1 = 4.
    JournalWriter writer(path);
    writer.append(journalLine(sampleAt(52210)));
  }
  journal = readJournal(path, noEventLog());
  EXPECT_EQ(journal.samples.size(), 4u);
  EXPECT_EQ(journal.samples.back().clock, 52210);
}

TEST(JournalFiles, NamesSortByTimeAndKeepOnlySafeCharacters) {
  std::tm opened{};
  // Years count from 1900 and months from 0, so 126 and 11 mean December 2026.
  opened.tm_year = 126;
  opened.tm_mon = 11;
  opened.tm_mday = 15;
  opened.tm_hour = 9;
  opened.tm_min = 5;
  opened.tm_sec = 3;
  // Each unsafe character becomes one underscore: "..\7" turns into "___7", and the separator
  // before it makes four in a row.
  const auto path = newJournalPath("/program", JobHeader{"4/2", "..\\7", "", "", ""}, opened);
  EXPECT_EQ(path.filename().string(), "2026-12-15_09-05-03_4_2____7.journal");
  EXPECT_EQ(reportPathOf(path).filename().string(), "2026-12-15_09-05-03_4_2____7.html");

  TempFolder folder;
  EXPECT_FALSE(latestJournal(folder.path()));  // no folder yet
  std::filesystem::create_directories(folder.path() / "reports");
  for (const char* name : {"2026-12-15_09-05-03_42_3.journal", "2026-12-16_08-00-00_42_1.journal",
                           "2026-12-15_23-59-59_42_9.journal", "2026-12-17_00-00-00_42_1.html",
                           "index.html", "logbook.csv"}) {
    folder.write(std::string("reports/") + name, "");
  }
  EXPECT_EQ(latestJournal(folder.path())->filename().string(), "2026-12-16_08-00-00_42_1.journal");
  // By name alone "index.html" would sort last, since letters follow digits, so it has to be left
  // out too.
  EXPECT_EQ(latestReport(folder.path())->filename().string(), "2026-12-17_00-00-00_42_1.html")
      << "the logbook beside the reports is none of them";
}

// The cockpit serves the reports folder's pages by the names their links carry, and nothing else.
TEST(JournalFiles, OnlyThePagesOfTheReportsFolderAreServedByName) {
  const TempFolder folder;
  folder.write("secret.html", "program folder");
  std::filesystem::create_directories(folder.file("reports"));
  folder.write("reports/index.html", "logbook");
  folder.write("reports/.hidden.html", "hidden");
  folder.write("reports/a.journal", "journal");
  // A subfolder to climb out of (Windows resolves "x\..\.." without one).
  std::filesystem::create_directories(folder.file("reports/x"));
  EXPECT_EQ(reportsPage(folder.path(), "index.html"), "logbook");
  // The last name would resolve to the page served above and is still refused: the name itself
  // must be plain, wherever it leads.
  for (const char* refused :
       {"../secret.html", "..%2Fsecret.html", ".hidden.html", "a.journal", "", "reports/index.html",
        "..\\secret.html", "x/../../secret.html", "x\\..\\..\\secret.html", "x/../index.html"}) {
    EXPECT_FALSE(reportsPage(folder.path(), refused)) << refused;
  }
  EXPECT_FALSE(reportsPage(folder.path(), "missing.html"));
}

}  // namespace
}  // namespace kandrel::testing
