#include "report/tour_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "report/running_tour_json.h"
#include "report/shown_text.h"
#include "report/svg_chart.h"
#include "report/tour_summary.h"

namespace kandrel::testing {
namespace {

TourMark stopAt(std::int32_t clock, std::string stop, std::optional<double> delay) {
  TourMark mark;
  mark.kind = TourMark::Kind::stopReached;
  mark.clock = clock;
  mark.text = std::move(stop);
  mark.delayMinutes = delay;
  return mark;
}

TourJournal journalWithStops(const std::vector<std::optional<double>>& delays) {
  TourJournal journal;
  journal.job = JobHeader{"42", "3", "14:30", "deu", "2026-12-15 20:05"};
  for (std::size_t i = 0; i < delays.size(); ++i) {
    journal.marks.push_back(
        stopAt(52200 + static_cast<std::int32_t>(i) * 60, "Stop " + std::to_string(i), delays[i]));
  }
  return journal;
}

TEST(TourSummary, PunctualityCountsTheStopsWithAKnownDelay) {
  struct Case {
    std::vector<std::optional<double>> delays;
    std::optional<double> withinOne;
    std::optional<double> withinThree;
    std::optional<std::string> largestAt;
  };
  // In the first row four delays are known: 0.5 and -1.0 lie within one minute (2 / 4), 2.0 joins
  // them within three (3 / 4), and -4.0 is the largest once the sign is left aside.
  const Case cases[] = {
      {{0.5, -1.0, 2.0, -4.0, std::nullopt}, 0.5, 0.75, "Stop 3"},
      {{1.0, 3.0, -3.0}, 1.0 / 3, 1.0, "Stop 1"},  // ties: the first; the edges count as within
      {{std::nullopt}, std::nullopt, std::nullopt, std::nullopt},
      {{}, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const TourSummary summary = summarize(journalWithStops(c.delays));
    EXPECT_EQ(summary.stops.size(), c.delays.size());
    EXPECT_EQ(summary.withinOneMinute, c.withinOne);
    EXPECT_EQ(summary.withinThreeMinutes, c.withinThree);
    EXPECT_EQ(summary.largestDelay ? std::optional(summary.largestDelay->stop) : std::nullopt,
              c.largestAt);
  }
}

TEST(TourSummary, DrivingTimeLeavesOutGapsOverAMinute) {
  TourJournal journal;
  // The gaps are 1, 1, 8, 390 and 1 s; without the 390 they add up to 11.
  for (const std::int32_t clock : {100, 101, 102, 110, 500, 501}) {
    journal.samples.push_back(TourSample{clock, 0.0, 0.0, 0, "", false, false});
  }
  EXPECT_EQ(summarize(journal).drivingSeconds, 11);
}

TEST(TourReport, ThePageIsSelfContainedAndShowsTextsAsText) {
  TourJournal journal = journalWithStops({1.5});
  journal.marks.push_back(stopAt(52300, "<img src=\"x\" onerror=\"alert(1)\">", -0.5));
  journal.samples.push_back(TourSample{52200, 1.5, 40.0, 12, "Markt", false, true});
  journal.samples.push_back(TourSample{52260, 1.0, 0.0, 14, "Markt", false, true});

  const std::string page = tourReportPage(journal);
  EXPECT_NE(page.find("&lt;img src=&quot;x&quot; onerror=&quot;alert(1)&quot;&gt;"),
            std::string::npos);
  for (const char* outside : {"<img", "<script", "http:", "https:", "<link", "url(", "@import"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // The job's language, and the delay in its own decimal form.
  EXPECT_NE(page.find("Pünktlichkeit"), std::string::npos);
  EXPECT_NE(page.find("+1,5"), std::string::npos);
}

// What a plugin may send in a name: every control character goes, C0, DEL and the whole C1 range
// (U+0080 to U+009F, two bytes each in UTF-8); the letters right beside that range stay.
TEST(ShownText, ControlCharactersGoAndLettersStay) {
  struct Case {
    std::string sent;
    std::string shown;
  };
  const Case cases[] = {
      {std::string("Rat\0haus", 8), "Rathaus"},
      {"Markt\x01\x7f\xc2\x85Platz", "MarktPlatz"},
      {"A\xc2\x80"
       "B\xc2\x9f"
       "C",
       "ABC"},
      {"Stra\xc3\x9f"
       "e\xc2\xa0"
       "7\tNord\r\n",
       "Stra\xc3\x9f"
       "e\xc2\xa0"
       "7 Nord  "},
  };
  for (const Case& c : cases) EXPECT_EQ(withoutControls(c.sent), c.shown) << c.sent;
}

// A long name is cut by characters, never inside one: Greek letters are two bytes each in UTF-8.
TEST(ShownText, ChartLabelsAreCutBetweenCharacters) {
  LineChart chart;
  chart.xLabels.push_back({0.0, "Πλατεία Συντάγματος – Σταθμός Μετρό"});
  EXPECT_NE(svgLineChart(chart).find(">Πλατεία Συντάγματος –…<title>"), std::string::npos);
}

// The cockpit's Tour tab shows the running job's stop names as text: what the plugin sent them
// with (NUL, C0, DEL, C1) never reaches the page.
TEST(RunningTourJson, StopNamesLoseTheirControlCharacters) {
  RunningTour tour;
  tour.job = JobHeader{
      "4\x01"
      "2",
      "3", "14:30", "eng", ""};
  tour.stops.push_back(stopAt(52200, std::string("Rat") + '\0' + "ha\x7fus\xc2\x85\tMitte", 0.5));
  const auto json = nlohmann::json::parse(runningTourJson(tour));
  EXPECT_EQ(json["job"]["line"], "42");
  EXPECT_EQ(json["stops"][0]["stop"], "Rathaus Mitte");
}

}  // namespace
}  // namespace kandrel::testing
