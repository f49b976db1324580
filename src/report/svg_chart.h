#pragma once

#include <string>
#include <vector>

namespace kandrel {

// A line chart drawn as inline SVG: no script, no font or file from outside, so the page opens
// offline in any browser. Coordinates are in the data's own units; the chart scales them.
struct LineChart {
  struct Point {
    double x = 0.0;
    double y = 0.0;
  };
  struct Label {
    double x = 0.0;
    std::string text;  // UTF-8, escaped when drawn
  };
  enum class MarkStyle { flash, collision };
  struct Mark {
    double x = 0.0;
    MarkStyle style = MarkStyle::flash;
    std::string title;  // shown as the mark's tooltip
  };
  struct Band {
    double low = 0.0;
    double high = 0.0;
  };

  std::string title;  // the chart's accessible name
  std::vector<Point> points;
  double xLow = 0.0;
  double xHigh = 1.0;
  double yLow = 0.0;
  double yHigh = 1.0;
  std::vector<Label> xLabels;
  bool slantedLabels = false;  // long labels (stop names) stand at an angle
  bool dots = false;           // a dot at every point
  std::vector<Band> bands;     // shaded ranges of y, e.g. ±1 and ±3 minutes
  std::vector<Mark> marks;     // upright lines at events
};

std::string svgLineChart(const LineChart& chart);

// The text as HTML (and SVG) may carry it: without control characters (withoutControls), HTML's
// five special characters as entities.
std::string htmlEscaped(std::string_view text);

}  // namespace kandrel
