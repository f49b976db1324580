/*
 * Turns the drives' figures into the logbook's HTML page and into the rows of its spreadsheet
 * table. Both take the drives newest first and get their headings from the same column list, in
 * the language of the newest drive. The page puts a punctuality chart and a comparison by line
 * above the table of drives; the chart alone runs from oldest to newest. Shares are held as
 * fractions and become percentages only on output, and a missing figure is shown as missing, not
 * as zero.
 */
#include "report/logbook_page.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "report/journal_writer.h"
#include "report/page_texts.h"
#include "report/report_style.h"
#include "report/shown_text.h"
#include "report/svg_chart.h"

namespace kandrel {

namespace {

constexpr std::size_t kMostDateLabels = 8;
constexpr std::size_t kMostDots = 60;
constexpr std::string_view kFallbackLanguage = "eng";

// Placed after kReportStyle in the page, so these rules win over equally specific ones there. The
// nth-child rules count columns: the second, the line, may wrap, and from the fourth, the driving
// time, cells are right-aligned. They must follow any change to columnKeys().
constexpr std::string_view kLogbookStyle = R"css(
.wide{overflow-x:auto}
.later{content-visibility:auto;contain-intrinsic-size:auto 2400px}
.wide table{min-width:720px}
.drives{table-layout:fixed;width:max(100%,860px)}
.drives td{white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
.drives td:nth-child(2){white-space:normal}
.drives td:nth-child(n+4){text-align:right;font-variant-numeric:tabular-nums}
.share{white-space:nowrap}
)css";

std::string languageOf(const std::vector<DriveFigures>& drives) {
  return drives.empty() ? std::string(kFallbackLanguage) : drives.front().job.languageCode;
}

// Escapes its text, so it takes plain text only; a cell that holds a link is put together by hand,
// or its markup would show as text.
std::string cell(const std::string& text) { return "<td>" + htmlEscaped(text) + "</td>"; }
std::string heading(const std::string& text) { return "<th>" + htmlEscaped(text) + "</th>"; }

std::string reportLink(const DriveFigures& drive, const std::string& text) {
  return "<a href=\"" + htmlEscaped(drive.report) + "\">" + htmlEscaped(text) + "</a>";
}

std::string delayText(const std::optional<double>& minutes, const PageTexts& texts) {
  return minutes ? texts.minutes(*minutes) : "–";
}

std::string punctualityChart(const std::vector<DriveFigures>& drives, const PageTexts& texts) {
  LineChart chart;
  chart.title = texts(TextKey::logbookPunctuality);
  chart.yLow = 0.0;
  chart.yHigh = 100.0;
  // Half a step of room on either side also gives a single drive a range with width, -0.5 to 0.5.
  // With no drives the range would be empty, which is why logbookPage leaves the chart out then.
  chart.xLow = -0.5;
  chart.xHigh = static_cast<double>(drives.size()) - 0.5;
  chart.dots = drives.size() <= kMostDots;
  // Keeps the labels to kMostDateLabels at most: 20 drives give 20 / 8 + 1 = 3, so places 0, 3, 6
  // and so on to 18 are labelled, seven in all.
  const std::size_t labelEvery = drives.size() / kMostDateLabels + 1;
  // Oldest on the left, as time runs.
  for (std::size_t i = 0; i < drives.size(); ++i) {
    const DriveFigures& drive = drives[drives.size() - 1 - i];
    const double x = static_cast<double>(i);
    if (i % labelEvery == 0) chart.xLabels.push_back({x, drive.job.openedAt.substr(0, 10)});
    // A drive without a share adds no point but keeps its place on the axis, so the others stay
    // under their own dates.
    if (drive.withinThreeMinutes) chart.points.push_back({x, *drive.withinThreeMinutes * 100.0});
  }
  return "<section><h2>" + htmlEscaped(chart.title) + "</h2><div class=\"plot\">" +
         svgLineChart(chart) + "</div></section>";
}

// The drives of one line added up. The mean divides by `known`, the drives that have a share, not
// by `drives`. The pointers refer into the caller's vector and stay null while no share is known.
struct LineSummary {
  int drives = 0;
  int known = 0;
  double shareSum = 0.0;
  const DriveFigures* best = nullptr;
  const DriveFigures* worst = nullptr;
};

std::string lineSection(const std::vector<DriveFigures>& drives, const PageTexts& texts) {
  std::map<std::string, LineSummary> lines;
  for (const DriveFigures& drive : drives) {
    // Grouped by the name as shown, so names that differ only in control characters share a row.
    // The map sorts them as text: "10" comes before "2".
    LineSummary& line = lines[withoutControls(drive.job.line)];
    ++line.drives;
    if (!drive.withinThreeMinutes) continue;
    ++line.known;
    line.shareSum += *drive.withinThreeMinutes;
    // Strict comparisons keep the first drive found on a tie, which is the newer one. A line with
    // a single known share names that drive as both best and worst.
    if (!line.best || *drive.withinThreeMinutes > *line.best->withinThreeMinutes)
      line.best = &drive;
    if (!line.worst || *drive.withinThreeMinutes < *line.worst->withinThreeMinutes) {
      line.worst = &drive;
    }
  }
  const auto driveCell = [&texts](const DriveFigures* drive) {
    if (!drive) return cell("–");
    return "<td>" + reportLink(*drive, drive->job.openedAt) + " <span class=\"share\">(" +
           htmlEscaped(texts.share(drive->withinThreeMinutes)) + ")</span></td>";
  };
  std::string html = "<section><h2>" + htmlEscaped(texts(TextKey::logbookLines)) +
                     "</h2><div class=\"wide\"><table><thead><tr>" +
                     heading(texts(TextKey::reportLine)) + heading(texts(TextKey::logbookDrives)) +
                     heading(texts(TextKey::logbookMeanPunctuality)) +
                     heading(texts(TextKey::logbookBestDrive)) +
                     heading(texts(TextKey::logbookWorstDrive)) + "</tr></thead><tbody>";
  for (const auto& [name, line] : lines) {
    // Guards the division. Shares of 0.9, none and 0.7 make three drives, two of them known, and a
    // mean of 0.8.
    const std::optional<double> mean =
        line.known > 0 ? std::optional(line.shareSum / line.known) : std::nullopt;
    html += "<tr>" + cell(name) + cell(std::to_string(line.drives)) + cell(texts.share(mean)) +
            driveCell(line.best) + driveCell(line.worst) + "</tr>";
  }
  return html + "</tbody></table></div></section>";
}

// The drives table's column widths (%): fixed, so a thousand rows are laid out at once.
constexpr std::string_view kDriveColumns =
    "<colgroup><col style=\"width:17%\"><col style=\"width:15%\"><col style=\"width:5%\">"
    "<col style=\"width:8%\"><col style=\"width:7%\"><col style=\"width:8%\">"
    "<col style=\"width:8%\"><col style=\"width:9%\"><col style=\"width:8%\">"
    "<col style=\"width:8%\"><col style=\"width:7%\"></colgroup>";

// The column order for both the page and the spreadsheet table. The cells in driveSection, the
// eleven widths in kDriveColumns and the fields in logbookTable follow it by position, so a new or
// moved column must be changed in all of them.
std::vector<TextKey> columnKeys() {
  return {TextKey::reportDate,
          TextKey::reportLine,
          TextKey::reportTour,
          TextKey::reportDrivingTime,
          TextKey::reportStopsServed,
          TextKey::reportWithinOneMinute,
          TextKey::reportWithinThreeMinutes,
          TextKey::logbookLargestDelay,
          TextKey::logbookCollisions,
          TextKey::logbookCameraFlashes,
          TextKey::logbookTicketsSold};
}

std::string driveSection(const std::vector<DriveFigures>& drives, const PageTexts& texts) {
  // Laid out when scrolled to: a thousand rows need not delay the first picture.
  std::string html = "<section class=\"later\"><h2>" + htmlEscaped(texts(TextKey::logbookDrives)) +
                     " (" + std::to_string(drives.size()) + ")</h2><p><a href=\"" +
                     std::string(kLogbookTableName) + "\">" +
                     htmlEscaped(texts(TextKey::logbookSpreadsheet)) + "</a></p>";
  // The link above stays even then, as the spreadsheet table is written with its headings alone.
  if (drives.empty())
    return html + "<p>" + htmlEscaped(texts(TextKey::logbookNoDrives)) + "</p></section>";
  html +=
      "<div class=\"wide\"><table class=\"drives\">" + std::string(kDriveColumns) + "<thead><tr>";
  for (const TextKey key : columnKeys()) html += heading(texts(key));
  html += "</tr></thead><tbody>";
  for (const DriveFigures& drive : drives) {
    html += "<tr><td>" + reportLink(drive, drive.job.openedAt) + "</td>" + cell(drive.job.line) +
            cell(drive.job.tour) + cell(drivingTimeText(drive.drivingSeconds)) +
            cell(std::to_string(drive.stopsServed)) + cell(texts.share(drive.withinOneMinute)) +
            cell(texts.share(drive.withinThreeMinutes)) +
            cell(delayText(drive.largestDelayMinutes, texts)) +
            cell(std::to_string(drive.collisions)) + cell(std::to_string(drive.cameraFlashes)) +
            cell(std::to_string(drive.ticketsSold)) + "</tr>";
  }
  return html + "</tbody></table></div></section>";
}

// A text field for the table: quoted, its quotes doubled, without control characters (so no
// line end breaks a row).
std::string csvText(std::string_view text) {
  // For example, Line "A" becomes "Line ""A""". An empty text gives a pair of quotes.
  std::string field = "\"";
  for (const char c : withoutControls(text))
    field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

// One decimal after scaling: a share of 0.853 with scale 100 gives "85.3". A missing value gives
// an empty field, which a spreadsheet can tell from a measured 0.0.
std::string decimal(const std::optional<double>& value, double scale) {
  if (!value) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", *value * scale);
  return text;
}

}  // namespace

std::string logbookPage(const std::vector<DriveFigures>& drivesNewestFirst) {
  const PageTexts texts(languageOf(drivesNewestFirst));
  const std::string title = texts(TextKey::logbook);
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
      "content=\"width=device-width, initial-scale=1\"><title>" +
      htmlEscaped(title) + "</title><style>" + std::string(kReportStyle) +
      std::string(kLogbookStyle) + "</style></head><body><h1>" + htmlEscaped(title) + "</h1>";
  if (!drivesNewestFirst.empty()) {
    // Both need at least one drive; without any, the page goes straight to the drives section and
    // its note.
    page += punctualityChart(drivesNewestFirst, texts) + lineSection(drivesNewestFirst, texts);
  }
  return page + driveSection(drivesNewestFirst, texts) + "</body></html>";
}

std::vector<std::string> logbookTable(const std::vector<DriveFigures>& drivesNewestFirst) {
  const PageTexts texts(languageOf(drivesNewestFirst));
  const std::vector<TextKey> keys = columnKeys();
  // The UTF-8 byte order mark, by which spreadsheet programs recognize the encoding. It must be
  // the first bytes of the file, hence in front of the first heading.
  std::string headings = "\xEF\xBB\xBF";
  for (const TextKey key : keys) {
    std::string name = texts(key);
    // The fields hold bare numbers, so the unit goes into the heading.
    if (key == TextKey::reportDrivingTime) name += " (min)";
    if (key == TextKey::reportWithinOneMinute || key == TextKey::reportWithinThreeMinutes) {
      name += " (%)";
    }
    // The comma after each heading leaves room for one more column than the page has: the report's
    // file name, which the page carries in its links instead.
    headings += csvText(name) + ",";
  }
  headings += csvText(texts(TextKey::tourReport));
  std::vector<std::string> rows{headings};
  for (const DriveFigures& drive : drivesNewestFirst) {
    // Fields in the order of columnKeys(), then the report. Driving time is in minutes here: 5430
    // seconds give "90.5".
    rows.push_back(csvText(drive.job.openedAt) + "," + csvText(drive.job.line) + "," +
                   csvText(drive.job.tour) + "," + decimal(drive.drivingSeconds / 60.0, 1.0) + "," +
                   std::to_string(drive.stopsServed) + "," + decimal(drive.withinOneMinute, 100.0) +
                   "," + decimal(drive.withinThreeMinutes, 100.0) + "," +
                   decimal(drive.largestDelayMinutes, 1.0) + "," +
                   std::to_string(drive.collisions) + "," + std::to_string(drive.cameraFlashes) +
                   "," + std::to_string(drive.ticketsSold) + "," + csvText(drive.report));
  }
  return rows;
}

}  // namespace kandrel
