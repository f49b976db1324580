/*
 * Turns a LineChart into one string of inline SVG by appending elements in paint order, so what
 * comes later lies over what came before. A Frame made from the chart's ranges converts data units
 * into view box units, and the drawing helpers share it, which keeps grid, marks, trace and labels
 * aligned. Titles and label texts pass through htmlEscaped before they enter the markup. No state
 * outlives a call.
 */
#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/shown_text.h"

namespace kandrel {

namespace {

// Sizes are in view box units, which the page's style scales to the screen. The plot itself is 960
// - 48 - 12 = 900 wide; the left margin holds the numbers of the y axis.
constexpr double kWidth = 960.0;
constexpr double kLeft = 48.0;
constexpr double kRight = 12.0;
constexpr double kTop = 12.0;
constexpr double kPlotHeight = 200.0;
constexpr double kStraightLabelRoom = 28.0;
constexpr double kSlantedLabelRoom = 120.0;
// Longer labels are cut: a slanted name of this length just fits its room below the chart.
constexpr std::size_t kLongestLabel = 22;

// One decimal is a tenth of a view box unit. SVG needs a point as the decimal sign, which snprintf
// gives while the program keeps the "C" numeric locale.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// A step of 1, 2 or 5 times a power of ten that gives about five grid lines.
double gridStep(double span) {
  // Needs a span above zero for the logarithm. A span of 12 gives rough 2.4 and power 1; 1 and 2
  // are too small, so the step is 5.
  const double rough = span / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return factor * power;
  }
  // Reached when rough lies above five times the power: a span of 40 gives rough 8 and a step of
  // 10.
  return 10.0 * power;
}

// Maps data to view box coordinates. It refers to the chart instead of copying it, so it must not
// outlive it. The lower limit of 1e-9 keeps a range without extent from dividing by zero.
class Frame {
 public:
  explicit Frame(const LineChart& chart)
      : chart_(chart),
        xSpan_(std::max(chart.xHigh - chart.xLow, 1e-9)),
        ySpan_(std::max(chart.yHigh - chart.yLow, 1e-9)) {}

  double x(double value) const {
    return kLeft + (value - chart_.xLow) / xSpan_ * (kWidth - kLeft - kRight);
  }
  // SVG counts y downwards, so the value is subtracted from yHigh. With a range of -5 to 5, 0
  // lands at 12 + 5 / 10 * 200 = 112, and 9 is clamped to 5 and lands on the top edge at 12.
  double y(double value) const {
    return kTop +
           (chart_.yHigh - std::clamp(value, chart_.yLow, chart_.yHigh)) / ySpan_ * kPlotHeight;
  }

 private:
  const LineChart& chart_;
  double xSpan_;
  double ySpan_;
};

void drawGrid(const LineChart& chart, const Frame& frame, std::string& svg) {
  const double step = gridStep(chart.yHigh - chart.yLow);
  // Starts at the first multiple of the step inside the range. The small tolerance keeps the top
  // line when repeated adding has drifted slightly past yHigh.
  for (double value = std::ceil(chart.yLow / step) * step; value <= chart.yHigh + 1e-9;
       value += step) {
    const std::string y = number(frame.y(value));
    svg += "<line class=\"grid\" x1=\"" + number(kLeft) + "\" x2=\"" + number(kWidth - kRight) +
           "\" y1=\"" + y + "\" y2=\"" + y + "\"/>";
    char label[32];
    // Values next to zero print as "0"; a rounding remainder or a negative zero would otherwise
    // show as such.
    std::snprintf(label, sizeof label, "%g", std::abs(value) < 1e-9 ? 0.0 : value);
    svg += "<text class=\"axis\" x=\"" + number(kLeft - 6) + "\" y=\"" +
           number(frame.y(value) + 4) + "\" text-anchor=\"end\">" + label + "</text>";
  }
}

void drawLabels(const LineChart& chart, const Frame& frame, std::string& svg) {
  const double base = kTop + kPlotHeight + 16.0;
  for (const LineChart::Label& label : chart.xLabels) {
    const std::string x = number(frame.x(label.x));
    // Cleaned before it is cut, so dropped characters don't use up the length and comparing cut
    // with shown tells just whether something was cut off.
    const std::string shown = withoutControls(label.text);
    const std::string cut = cutWithEllipsis(shown, kLongestLabel);
    // A cut label keeps its whole text as its tooltip.
    const std::string text =
        htmlEscaped(cut) + (cut == shown ? "" : "<title>" + htmlEscaped(shown) + "</title>");
    // A slanted label ends at its x position and runs up to it from the lower left, so it takes
    // its room below the chart.
    if (chart.slantedLabels) {
      svg += "<text class=\"axis\" text-anchor=\"end\" transform=\"translate(" + x + " " +
             number(base - 6) + ") rotate(-50)\">" + text + "</text>";
    } else {
      svg += "<text class=\"axis\" text-anchor=\"middle\" x=\"" + x + "\" y=\"" + number(base) +
             "\">" + text + "</text>";
    }
  }
}

}  // namespace

// Going byte by byte is fine for UTF-8, as the five characters are ASCII and never occur inside a
// longer sequence. Escaping a text twice would show its entities.
std::string htmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : withoutControls(text)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string svgLineChart(const LineChart& chart) {
  const Frame frame(chart);
  const double height =
      kTop + kPlotHeight + (chart.slantedLabels ? kSlantedLabelRoom : kStraightLabelRoom);
  std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + number(kWidth) + " " + number(height) +
                    "\" role=\"img\" aria-label=\"" + htmlEscaped(chart.title) + "\">";
  for (const LineChart::Band& band : chart.bands) {
    // The band's high end is its top edge because y is flipped. Both ends are clamped by the
    // frame, so a band reaching past the range stops at the plot's edge.
    svg += "<rect class=\"band\" x=\"" + number(kLeft) + "\" width=\"" +
           number(kWidth - kLeft - kRight) + "\" y=\"" + number(frame.y(band.high)) +
           "\" height=\"" + number(frame.y(band.low) - frame.y(band.high)) + "\"/>";
  }
  drawGrid(chart, frame, svg);
  for (const LineChart::Mark& mark : chart.marks) {
    const std::string x = number(frame.x(mark.x));
    const char* style = mark.style == LineChart::MarkStyle::flash ? "flash" : "collision";
    svg += std::string("<g class=\"") + style + "\"><title>" + htmlEscaped(mark.title) +
           "</title><line x1=\"" + x + "\" x2=\"" + x + "\" y1=\"" + number(kTop) + "\" y2=\"" +
           number(kTop + kPlotHeight) + "\"/><circle cx=\"" + x + "\" cy=\"" + number(kTop + 6) +
           "\" r=\"6\"/></g>";
  }
  if (!chart.points.empty()) {
    svg += "<polyline class=\"trace\" points=\"";
    for (const LineChart::Point& point : chart.points) {
      svg += number(frame.x(point.x)) + "," + number(frame.y(point.y)) + " ";
    }
    svg += "\"/>";
  }
  // A single point makes no visible polyline; its dot still shows it.
  if (chart.dots) {
    for (const LineChart::Point& point : chart.points) {
      svg += "<circle class=\"dot\" cx=\"" + number(frame.x(point.x)) + "\" cy=\"" +
             number(frame.y(point.y)) + "\" r=\"4\"/>";
    }
  }
  drawLabels(chart, frame, svg);
  svg += "</svg>";
  return svg;
}

}  // namespace kandrel
