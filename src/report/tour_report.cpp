/*
 * Turns a recorded journal into a finished HTML page and stores it beside the journal. A page is
 * built from two views of the same records: the summary gives the figures, stops and shares, while
 * the charts and the event table go back to the raw samples and marks. Small helpers each return a
 * piece of markup, and tourReportPage joins them. The writing functions at the end build on each
 * other: read the journal, write the page, keep the figures, then rebuild the logbook.
 */
#include "report/tour_report.h"

#include <algorithm>
#include <cstdio>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "report/journal_writer.h"
#include "report/logbook.h"
#include "report/page_texts.h"
#include "report/report_style.h"
#include "report/svg_chart.h"
#include "report/tour_summary.h"

namespace kandrel {

namespace {

// Enough points for a wide screen; a three-hour drive has ten times as many samples.
constexpr std::size_t kTraceBuckets = 800;
// The step between named stops is the count / 40 + 1: 39 stops are all named, 40 stops get every
// second name (20 names), 100 stops every third (34 names).
constexpr std::size_t kMostStopLabels = 40;

// Cuts the clock text to its first five characters, which drops the seconds; the event and stop
// tables use the full text instead.
std::string hoursAndMinutes(std::int32_t clock) { return secondsToClockText(clock).substr(0, 5); }

// Returns plain text, not markup, so a caller that puts it into HTML has to escape it, as
// eventSection does.
std::string eventText(const TourMark& mark, const PageTexts& texts) {
  switch (mark.kind) {
    case TourMark::Kind::stopReached:
      return texts(TextKey::eventStopReached, {mark.text});
    case TourMark::Kind::collision: {
      std::string damages;
      // A collision without any damage words shows a dash in place of the list.
      for (const std::string& damage : mark.words)
        damages += (damages.empty() ? "" : ", ") + damage;
      return texts(TextKey::eventCollision, {mark.text, damages.empty() ? "–" : damages});
    }
    case TourMark::Kind::cameraFlash:
      return texts(TextKey::eventCameraFlash,
                   {formatGeneral(mark.speedKmh, "."), formatGeneral(mark.limitKmh, ".")});
    case TourMark::Kind::commandSold:
      return texts(TextKey::eventCommandSold, {mark.text});
    case TourMark::Kind::pluginSilent:
      return texts(TextKey::eventPluginSilent);
    case TourMark::Kind::pluginBack:
      return texts(TextKey::eventPluginBack);
    case TourMark::Kind::resumed:
      return texts(TextKey::eventResumed);
    case TourMark::Kind::finished:
      return texts(TextKey::eventFinished);
    case TourMark::Kind::ended:
      return texts(TextKey::eventEnded);
    case TourMark::Kind::interrupted:
      return texts(TextKey::eventInterrupted);
  }
  // Reached only by a value outside the listed kinds. The switch has no default, so a compiler can
  // warn when a new kind is added without a text.
  return {};
}

// The samples as at most 2 x kTraceBuckets points: the lowest and the highest of each stretch of
// time, so a short peak (a flash at speed) stays visible.
template <class Value>
std::vector<LineChart::Point> trace(const std::vector<TourSample>& samples, Value value) {
  // Stretches are cut by number of samples, not by clock. 10,800 samples give 10800 / 800 + 1 = 14
  // per stretch, so 772 stretches and 1,544 points. The + 1 keeps the step above zero for short
  // drives, where the loop would otherwise never advance.
  std::vector<LineChart::Point> points;
  const std::size_t perBucket = samples.size() / kTraceBuckets + 1;
  for (std::size_t first = 0; first < samples.size(); first += perBucket) {
    const std::size_t end = std::min(first + perBucket, samples.size());
    const auto [low, high] = std::minmax_element(
        samples.begin() + static_cast<std::ptrdiff_t>(first),
        samples.begin() + static_cast<std::ptrdiff_t>(end),
        [&](const TourSample& a, const TourSample& b) { return value(a) < value(b); });
    // Compares positions, not values: whichever extreme came first is added first, so the line
    // runs forward in time. A stretch of one sample adds the same point twice.
    for (const auto& sample : low < high ? std::array{*low, *high} : std::array{*high, *low}) {
      points.push_back({static_cast<double>(sample.clock), value(sample)});
    }
  }
  return points;
}

// Six labels at even distances, both ends included: from 28800 to 30600 they stand 360 seconds
// apart. The span is at least 1, so with a single sample the last label lies one second after the
// others.
std::vector<LineChart::Label> clockLabels(std::int32_t first, std::int32_t last) {
  std::vector<LineChart::Label> labels;
  const std::int32_t span = std::max(last - first, 1);
  for (int i = 0; i <= 5; ++i) {
    const std::int32_t clock = first + span * i / 5;
    labels.push_back({static_cast<double>(clock), hoursAndMinutes(clock)});
  }
  return labels;
}

// The frame shared by the speed and passenger charts, so both have the same time axis. The right
// end lies at least one second after the left, which keeps the axis from having no width; without
// samples the chart keeps its default range.
LineChart timeChart(const TourJournal& journal) {
  LineChart chart;
  if (!journal.samples.empty()) {
    chart.xLow = journal.samples.front().clock;
    chart.xHigh = std::max(journal.samples.back().clock, journal.samples.front().clock + 1);
    chart.xLabels = clockLabels(journal.samples.front().clock, journal.samples.back().clock);
  }
  return chart;
}

// Stops are spaced evenly by their order, not by clock, with half a step of margin at both ends.
// The bands mark the same one and three minute limits as the shares in punctualitySection.
std::string delayChart(const TourSummary& summary, const PageTexts& texts) {
  if (summary.stops.empty()) return "<p>" + htmlEscaped(texts(TextKey::reportNoStops)) + "</p>";
  LineChart chart;
  chart.title = texts(TextKey::reportDelayMinutes);
  chart.slantedLabels = true;
  chart.dots = true;
  chart.bands = {{-3.0, 3.0}, {-1.0, 1.0}};
  chart.yLow = -3.5;
  chart.yHigh = 3.5;
  chart.xLow = -0.5;
  chart.xHigh = static_cast<double>(summary.stops.size()) - 0.5;
  // A long drive names every n-th stop only, so the names do not run into each other.
  const std::size_t labelEvery = summary.stops.size() / kMostStopLabels + 1;
  for (std::size_t i = 0; i < summary.stops.size(); ++i) {
    const StopDelay& stop = summary.stops[i];
    const double x = static_cast<double>(i);
    if (i % labelEvery == 0) chart.xLabels.push_back({x, stop.stop});
    // A stop with an unknown delay keeps its place and its name on the axis but gets no point.
    if (!stop.delayMinutes) continue;
    chart.points.push_back({x, *stop.delayMinutes});
    // The range only ever grows from ±3.5, leaving half a minute beyond the furthest point: a
    // delay of 7.2 raises the top to 7.7.
    chart.yLow = std::min(chart.yLow, *stop.delayMinutes - 0.5);
    chart.yHigh = std::max(chart.yHigh, *stop.delayMinutes + 0.5);
  }
  return svgLineChart(chart);
}

std::string speedChart(const TourJournal& journal, const PageTexts& texts) {
  LineChart chart = timeChart(journal);
  chart.title = texts(TextKey::reportSpeed);
  chart.points = trace(journal.samples, [](const TourSample& s) { return s.speedKmh; });
  // The scale ends at 60 or a tenth above the highest point, whichever is more: a peak of 80 gives
  // 88. Since trace keeps the highest sample of each stretch, the thinned points are enough to
  // find the peak.
  chart.yHigh = 60.0;
  for (const LineChart::Point& point : chart.points)
    chart.yHigh = std::max(chart.yHigh, point.y * 1.1);
  // Only camera flashes and collisions are drawn on the curve; the other marks appear in
  // eventSection alone.
  for (const TourMark& mark : journal.marks) {
    if (mark.kind == TourMark::Kind::cameraFlash || mark.kind == TourMark::Kind::collision) {
      chart.marks.push_back({static_cast<double>(mark.clock),
                             mark.kind == TourMark::Kind::cameraFlash
                                 ? LineChart::MarkStyle::flash
                                 : LineChart::MarkStyle::collision,
                             hoursAndMinutes(mark.clock) + " " + eventText(mark, texts)});
    }
  }
  return svgLineChart(chart);
}

std::string passengerChart(const TourJournal& journal, const PageTexts& texts) {
  LineChart chart = timeChart(journal);
  chart.title = texts(TextKey::reportPassengers);
  chart.points = trace(journal.samples, [](const TourSample& s) { return double(s.passengers); });
  // An empty bus still gets a scale up to 10, so the axis never collapses to zero height.
  chart.yHigh = 10.0;
  for (const LineChart::Point& point : chart.points)
    chart.yHigh = std::max(chart.yHigh, point.y * 1.1);
  return svgLineChart(chart);
}

// Escapes both parts, so callers pass plain text; text escaped beforehand would show its entities.
std::string factRow(const std::string& name, const std::string& value) {
  return "<div class=\"fact\"><span>" + htmlEscaped(name) + "</span><b>" + htmlEscaped(value) +
         "</b></div>";
}

// The number of stops counts those with an unknown delay too, unlike the shares in
// punctualitySection.
std::string jobSection(const TourSummary& summary, const PageTexts& texts) {
  return "<section class=\"facts\">" + factRow(texts(TextKey::reportLine), summary.job.line) +
         factRow(texts(TextKey::reportTour), summary.job.tour) +
         factRow(texts(TextKey::reportDate), summary.job.openedAt) +
         factRow(texts(TextKey::reportDrivingTime), drivingTimeText(summary.drivingSeconds)) +
         factRow(texts(TextKey::reportStopsServed), std::to_string(summary.stops.size())) +
         "</section>";
}

std::string punctualitySection(const TourSummary& summary, const PageTexts& texts) {
  std::string html =
      "<section><h2>" + htmlEscaped(texts(TextKey::reportPunctuality)) +
      "</h2><div class=\"facts\">" +
      factRow(texts(TextKey::reportWithinOneMinute), texts.share(summary.withinOneMinute)) +
      factRow(texts(TextKey::reportWithinThreeMinutes), texts.share(summary.withinThreeMinutes)) +
      "</div>";
  // Relies on summarize setting largestDelay only to a stop whose delay is known, as the value is
  // read without a check.
  if (summary.largestDelay) {
    html += "<p class=\"largest\">" +
            htmlEscaped(texts(
                TextKey::reportLargestDelay,
                {texts.minutes(*summary.largestDelay->delayMinutes), summary.largestDelay->stop})) +
            "</p>";
  }
  // Without stops delayChart returns a sentence instead of a chart, and the table below is left
  // out.
  html += "<div class=\"plot\">" + delayChart(summary, texts) + "</div>";
  if (!summary.stops.empty()) {
    html += "<table><thead><tr><th>" + htmlEscaped(texts(TextKey::reportStop)) + "</th><th>" +
            htmlEscaped(texts(TextKey::reportClock)) + "</th><th class=\"number\">" +
            htmlEscaped(texts(TextKey::reportDelayMinutes)) + "</th></tr></thead><tbody>";
    for (const StopDelay& stop : summary.stops) {
      html += "<tr><td>" + htmlEscaped(stop.stop) + "</td><td>" + secondsToClockText(stop.clock) +
              "</td><td class=\"number\">" +
              (stop.delayMinutes ? texts.minutes(*stop.delayMinutes) : "–") + "</td></tr>";
    }
    html += "</tbody></table>";
  }
  return html + "</section>";
}

std::string eventSection(const TourJournal& journal, const PageTexts& texts) {
  std::string html = "<section><h2>" + htmlEscaped(texts(TextKey::reportEvents)) +
                     "</h2><table><thead><tr><th>" + htmlEscaped(texts(TextKey::reportClock)) +
                     "</th><th>" + htmlEscaped(texts(TextKey::reportEvent)) +
                     "</th></tr></thead><tbody>";
  for (const TourMark& mark : journal.marks) {
    html += "<tr class=\"" + std::string(mark.kind == TourMark::Kind::collision ? "bad" : "") +
            "\"><td>" + secondsToClockText(mark.clock) + "</td><td>" +
            htmlEscaped(eventText(mark, texts)) + "</td></tr>";
  }
  return html + "</tbody></table></section>";
}

// The chart goes in as it is because it is finished markup; only the heading is escaped.
std::string chartSection(TextKey heading, const std::string& chart, const PageTexts& texts) {
  return "<section><h2>" + htmlEscaped(texts(heading)) + "</h2><div class=\"plot\">" + chart +
         "</div></section>";
}

}  // namespace

// The job's language code picks the texts for the whole page. The title is kept unescaped and
// escaped at both places it is used.
std::string tourReportPage(const TourJournal& journal) {
  const TourSummary summary = summarize(journal);
  const PageTexts texts(summary.job.languageCode);
  const std::string title =
      texts(TextKey::tourReport) + " – " + summary.job.line + " / " + summary.job.tour;
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
         "content=\"width=device-width, initial-scale=1\"><title>" +
         htmlEscaped(title) + "</title><style>" + std::string(kReportStyle) +
         "</style></head><body><h1>" + htmlEscaped(title) + "</h1><p><a href=\"" +
         std::string(kLogbookName) + "\">" + htmlEscaped(texts(TextKey::reportLogbookLink)) +
         "</a></p>" + jobSection(summary, texts) + punctualitySection(summary, texts) +
         chartSection(TextKey::reportSpeed, speedChart(journal, texts), texts) +
         chartSection(TextKey::reportPassengers, passengerChart(journal, texts), texts) +
         eventSection(journal, texts) + "</body></html>";
}

std::filesystem::path writeTourReport(const std::filesystem::path& journal, EventLog& log) {
  std::error_code unknownSize;
  // The size is taken before reading because the journal may still be growing. Taken afterwards,
  // it could cover lines that the figures lack.
  const std::uintmax_t journalBytes = std::filesystem::file_size(journal, unknownSize);
  const TourJournal records = readJournal(journal, log);
  const std::filesystem::path report = reportPathOf(journal);
  writeLinesAtomically(report, {tourReportPage(records)});
  // Comes after the write, so a report that fails to be written leaves no new figures. When the
  // size could not be read, the report still stands but no figures are kept.
  if (!unknownSize) keepFigures(journal, summarize(records), journalBytes);
  return report;
}

std::filesystem::path writeReportAndLogbook(const std::filesystem::path& programDir,
                                            const std::filesystem::path& journal, EventLog& log) {
  // The report goes first, as it also keeps the figures for the logbook; if it throws, the logbook
  // is not rebuilt.
  const std::filesystem::path report = writeTourReport(journal, log);
  rebuildLogbook(programDir, log);
  return report;
}

std::optional<std::filesystem::path> rebuildLatestReport(const std::filesystem::path& programDir,
                                                         EventLog& log) {
  const auto journal = latestJournal(programDir);
  // Without a journal nothing is written, not even the logbook.
  if (!journal) return std::nullopt;
  return writeReportAndLogbook(programDir, *journal, log);
}

}  // namespace kandrel
