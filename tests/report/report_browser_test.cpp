// Stop names, line and tour as a plugin may send them, in headless Chromium at a phone's size: a
// NUL and other control characters, and a name of 200 characters. The charts stay well-formed SVG,
// and neither the report nor the logbook is wider than the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "browser_driver/browser_driver.h"
#include "common/file_bytes.h"
#include "report/journal_writer.h"
#include "report/logbook.h"
#include "report/tour_report.h"
#include "support/temp_folder.h"

namespace kandrel::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kPhoneWidth = 390;

std::string longName() {
  std::string name;
  while (name.size() < 200) name += "Bahnhofsvorplatz/Zentralomnibusbahnhof(ZOB)";
  return name.substr(0, 200);
}

std::filesystem::path writeHostileJournal(const TempFolder& folder) {
  const std::vector<std::string> names = {std::string("Rat\0haus", 8), "Markt\x01\x7f\xc2\x85Platz",
                                          longName(), "Ziel"};
  // The job's line and tour as hostile as the stop names.
  std::string lines =
      journalLine(JobHeader{longName(), names[1], "14:30", "eng", "2026-12-15 20:05"}) + "\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::int32_t clock = 52200 + static_cast<std::int32_t>(i) * 60;
    lines += journalLine(TourSample{clock, 0.5, 30.0, 10, names[i], false, false}) + "\n";
    TourMark reached;
    reached.kind = TourMark::Kind::stopReached;
    reached.clock = clock;
    reached.text = names[i];
    reached.delayMinutes = 0.5 * static_cast<double>(i);
    lines += journalLine(reached) + "\n";
  }
  std::filesystem::create_directories(folder.file("reports"));
  folder.write("reports/2026-12-15_20-05-00_42_3.journal", lines);
  return folder.file("reports/2026-12-15_20-05-00_42_3.journal");
}

bool loaded(tools::BrowserDriver& browser) {
  return tools::waitFor([&] { return browser.run("return document.readyState") == "complete"; },
                        10s);
}

TEST(ReportInTheBrowser, HostileStopNamesKeepTheChartsWellFormedAndThePageNarrow) {
  const TempFolder folder;
  const auto journal = writeHostileJournal(folder);
  const auto report = writeReportAndLogbook(folder.path(), journal, noEventLog());
  const std::string page = readFileBytes(report).value_or("");
  for (const char control : {'\0', '\x01', '\x7f'}) {
    EXPECT_EQ(page.find(control), std::string::npos) << static_cast<int>(control);
  }
  EXPECT_EQ(page.find("\xc2\x85"), std::string::npos);

  tools::BrowserDriver browser({.width = kPhoneWidth, .height = 844});
  // Each chart as its own XML document: a stray byte would be a parser error there.
  const std::regex svg("<svg[\\s\\S]*?</svg>");
  int charts = 0;
  browser.open("about:blank");
  for (auto match = std::sregex_iterator(page.begin(), page.end(), svg);
       match != std::sregex_iterator(); ++match, ++charts) {
    const std::string xml = nlohmann::json(match->str()).dump();
    EXPECT_EQ(
        browser.run("const d = new DOMParser().parseFromString(" + xml +
                    ", 'image/svg+xml'); return d.getElementsByTagName('parsererror').length"),
        0)
        << match->str().substr(0, 400);
  }
  EXPECT_EQ(charts, 3);

  for (const auto& shown : {report, logbookPathOf(folder.path())}) {
    SCOPED_TRACE(shown.filename().string());
    browser.open("file://" + shown.string());
    ASSERT_TRUE(loaded(browser));
    EXPECT_LE(browser.run("return document.documentElement.scrollWidth").get<int>(), kPhoneWidth);
  }
  // The long name is cut in the delay chart's labels and whole (wrapped) in the table.
  browser.open("file://" + report.string());
  ASSERT_TRUE(loaded(browser));
  EXPECT_EQ(browser.run("return [...document.querySelectorAll('svg text')].some(t => "
                        "t.firstChild.textContent.endsWith('…'))"),
            true);
  EXPECT_EQ(browser.run("return [...document.querySelectorAll('td')].some(t => "
                        "t.textContent.length === 200)"),
            true);
}

}  // namespace
}  // namespace kandrel::testing
