// The logbook of three known drives: its rows, its summary per line, its table for spreadsheets,
// and the figures kept beside each journal.
#include "report/logbook.h"

#include <gtest/gtest.h>

#include "common/file_bytes.h"
#include "common/log/memory_log.h"
#include "report/journal_writer.h"
#include "report/logbook_page.h"
#include "support/temp_folder.h"

namespace kandrel::testing {
namespace {

TourMark markOf(TourMark::Kind kind, std::int32_t clock, std::string text = {},
                std::optional<double> delay = std::nullopt) {
  TourMark mark;
  mark.kind = kind;
  mark.clock = clock;
  mark.text = std::move(text);
  mark.delayMinutes = delay;
  return mark;
}

struct KnownDrive {
  const char* file;
  JobHeader job;
  std::vector<double> stopDelays;
  int collisions;
  int flashes;
  std::vector<std::string> sold;
  int minutes;
};

// Writes the drive's journal: a sample a minute for its minutes (steps of a minute count as
// driving time), its stops, collisions, flashes and commands sold.
void writeJournal(const TempFolder& folder, const KnownDrive& drive) {
  std::string lines = journalLine(drive.job) + "\n";
  for (int second = 0; second <= drive.minutes * 60; second += 60) {
    lines += journalLine(TourSample{52200 + second, 0.0, 30.0, 10, "Markt", false, false}) + "\n";
  }
  std::int32_t clock = 52200;
  for (const double delay : drive.stopDelays) {
    lines += journalLine(markOf(TourMark::Kind::stopReached, clock += 60, "Markt", delay)) + "\n";
  }
  for (int i = 0; i < drive.collisions; ++i) {
    lines += journalLine(markOf(TourMark::Kind::collision, clock, "RV")) + "\n";
  }
  for (int i = 0; i < drive.flashes; ++i) {
    lines += journalLine(markOf(TourMark::Kind::cameraFlash, clock)) + "\n";
  }
  for (const std::string& command : drive.sold) {
    lines += journalLine(markOf(TourMark::Kind::commandSold, clock, command)) + "\n";
  }
  lines += journalLine(markOf(TourMark::Kind::finished, clock)) + "\n";
  std::filesystem::create_directories(folder.file("reports"));
  folder.write(std::string("reports/") + drive.file, lines);
}

const KnownDrive kDrives[] = {
    {"2026-12-01_08-00-00_42_1.journal",
     {"42", "1", "08:00", "eng", "2026-12-01 08:00"},
     {0.5, -2.0, 4.0},
     1,
     2,
     {"ticket1", "ticket2", "ticketEnter"},
     30},
    {"2026-12-02_09-00-00_42_2.journal",
     {"42", "2", "09:00", "eng", "2026-12-02 09:00"},
     {0.0, 0.2},
     0,
     0,
     {},
     45},
    {"2026-12-03_10-00-00_7_5.journal",
     {"7", "5", "10:00", "deu", "2026-12-03 10:00"},
     {},
     0,
     1,
     {"ticket3"},
     90},
};

class Logbook : public ::testing::Test {
 protected:
  Logbook() {
    for (const KnownDrive& drive : kDrives) writeJournal(folder, drive);
  }

  std::string page() const { return folder.read("reports/index.html"); }

  TempFolder folder;
  MemoryLog log;
};

TEST_F(Logbook, ShowsEveryDriveNewestFirstWithItsFigures) {
  EXPECT_EQ(rebuildLogbook(folder.path(), log), folder.file("reports/index.html"));
  const std::string html = page();
  // The newest drive's language: German, with decimal commas.
  EXPECT_NE(html.find("<h1>Fahrtenbuch</h1>"), std::string::npos);
  const std::size_t newest = html.find("<tr><td><a href=\"2026-12-03_10-00-00_7_5.html\">");
  const std::size_t middle = html.find("<tr><td><a href=\"2026-12-02_09-00-00_42_2.html\">");
  const std::size_t oldest = html.find("<tr><td><a href=\"2026-12-01_08-00-00_42_1.html\">");
  ASSERT_NE(oldest, std::string::npos);
  EXPECT_LT(newest, middle);
  EXPECT_LT(middle, oldest);
  // date, line, tour, driving time, stops, ±1, ±3, largest delay, collisions, flashes, tickets
  EXPECT_NE(html.find("2026-12-01 08:00</a></td><td>42</td><td>1</td><td>0:30 h</td><td>3</td>"
                      "<td>33 %</td><td>67 %</td><td>+4,0</td><td>1</td><td>2</td><td>2</td></tr>"),
            std::string::npos);
  EXPECT_NE(
      html.find("2026-12-02 09:00</a></td><td>42</td><td>2</td><td>0:45 h</td><td>2</td>"
                "<td>100 %</td><td>100 %</td><td>+0,2</td><td>0</td><td>0</td><td>0</td></tr>"),
      std::string::npos);
  EXPECT_NE(html.find("2026-12-03 10:00</a></td><td>7</td><td>5</td><td>1:30 h</td><td>0</td>"
                      "<td>–</td><td>–</td><td>–</td><td>0</td><td>1</td><td>1</td></tr>"),
            std::string::npos);
  // Per line: drives, mean within ±3 min, best and worst drive.
  EXPECT_NE(html.find("<tr><td>42</td><td>2</td><td>83 %</td><td><a href=\"2026-12-02_09-00-00_42_2"
                      ".html\">2026-12-02 09:00</a> <span class=\"share\">(100 %)</span></td><td>"
                      "<a href=\"2026-12-01_08-00-00_42_1.html\">2026-12-01 08:00</a> <span "
                      "class=\"share\">(67 %)</span></td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>7</td><td>1</td><td>–</td><td>–</td><td>–</td></tr>"),
            std::string::npos);
  // The chart over the drives and nothing from outside.
  EXPECT_NE(html.find("<svg class=\"chart\""), std::string::npos);
  for (const char* outside : {"<script", "http:", "https:", "<link", "url(", "@import"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  EXPECT_TRUE(log.events().empty());
}

TEST_F(Logbook, TheTableForSpreadsheetsHasTheSameRowsWithADecimalPoint) {
  rebuildLogbook(folder.path(), log);
  const std::string table = folder.read("reports/logbook.csv");
  EXPECT_EQ(table.rfind("\xEF\xBB\xBF\"Datum\",\"Linie\",\"Umlauf\",\"Fahrzeit (min)\"", 0), 0u);
  EXPECT_NE(table.find("\r\n\"2026-12-03 10:00\",\"7\",\"5\",90.0,0,,,,0,1,1,"
                       "\"2026-12-03_10-00-00_7_5.html\"\r\n"),
            std::string::npos);
  EXPECT_NE(table.find("\r\n\"2026-12-01 08:00\",\"42\",\"1\",30.0,3,33.3,66.7,4.0,1,2,2,"
                       "\"2026-12-01_08-00-00_42_1.html\"\r\n"),
            std::string::npos);
}

// A thousand drives are not a thousand journals read: the figures kept beside each journal are
// taken while the journal has not grown since.
TEST_F(Logbook, KeptFiguresStandForTheJournalUntilItGrows) {
  rebuildLogbook(folder.path(), log);
  const std::string journal = "reports/2026-12-02_09-00-00_42_2.journal";
  ASSERT_TRUE(folder.exists("reports/2026-12-02_09-00-00_42_2.summary"));

  // Same size, nothing readable: the kept figures still show.
  const std::string original = folder.read(journal);
  folder.write(journal, std::string(original.size(), '\n'));
  rebuildLogbook(folder.path(), log);
  EXPECT_NE(page().find("<td>0:45 h</td><td>2</td>"), std::string::npos);

  // Grown: read again.
  folder.write(
      journal,
      original + journalLine(markOf(TourMark::Kind::stopReached, 60000, "Ziel", 9.0)) + "\n");
  rebuildLogbook(folder.path(), log);
  EXPECT_NE(page().find("<td>0:45 h</td><td>3</td><td>67 %</td><td>67 %</td><td>+9,0</td>"),
            std::string::npos);
}

// Line, tour and report name as hostile as the stop names a plugin may send (a journal's name
// may come from anyone who puts a file into the folder): the page shows them as text, the table
// keeps each in its field, and neither holds a control character.
TEST(LogbookOfHostileTexts, ThePageShowsThemAsTextAndTheTableKeepsThemInTheirFields) {
  const std::string markup = "<img src=\"x\" onerror=\"alert(1)\">";
  const std::string escaped = "&lt;img src=&quot;x&quot; onerror=&quot;alert(1)&quot;&gt;";
  const std::string controls = "Markt\x01\x7f\xc2\x85Platz";
  const std::string nul("Rat\0haus", 8);
  std::vector<DriveFigures> drives(2);
  drives[0].job = {markup, controls, "14:30", "eng", "2026-12-15 20:05"};
  drives[0].report = markup + ".html";
  drives[1].job = {nul, markup, "08:00", "eng", "2026-12-14 08:00"};
  drives[1].report = nul + controls + ".html";

  const std::string page = logbookPage(drives);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_NE(page.find("<tr><td><a href=\"" + escaped + ".html\">2026-12-15 20:05</a></td><td>" +
                      escaped + "</td><td>MarktPlatz</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr><td><a href=\"RathausMarktPlatz.html\">2026-12-14 08:00</a></td>"
                      "<td>Rathaus</td><td>" +
                      escaped + "</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr><td>" + escaped + "</td><td>1</td>"), std::string::npos);

  const std::vector<std::string> rows = logbookTable(drives);
  ASSERT_EQ(rows.size(), 3u);
  const std::string quoted = "\"<img src=\"\"x\"\" onerror=\"\"alert(1)\"\">";
  EXPECT_EQ(rows[1].rfind("\"2026-12-15 20:05\"," + quoted + "\",\"MarktPlatz\",", 0), 0u)
      << rows[1];
  EXPECT_TRUE(rows[1].ends_with("," + quoted + ".html\"")) << rows[1];
  EXPECT_EQ(rows[2].rfind("\"2026-12-14 08:00\",\"Rathaus\"," + quoted + "\",", 0), 0u) << rows[2];
  EXPECT_TRUE(rows[2].ends_with(",\"RathausMarktPlatz.html\"")) << rows[2];

  for (const std::string& shown : {page, rows[1] + rows[2]}) {
    for (const char control : {'\0', '\x01', '\x7f'}) {
      EXPECT_EQ(shown.find(control), std::string::npos) << static_cast<int>(control);
    }
    EXPECT_EQ(shown.find("\xc2\x85"), std::string::npos);
  }
}

TEST(LogbookWithoutDrives, SaysSo) {
  const TempFolder folder;
  rebuildLogbook(folder.path(), noEventLog());
  EXPECT_NE(folder.read("reports/index.html").find("No drive recorded yet."), std::string::npos);
}

}  // namespace
}  // namespace kandrel::testing
