/*
 * Turns the query of an overlay's address into its settings: the query is split into pairs, both
 * halves are decoded, and the names it knows set their option. Nothing is reported as wrong:
 * unknown names, layouts and styles are passed over, and an unusable list or scale falls back to
 * its default. Pairs apply in the order they are written, so a later valid one replaces an earlier
 * one.
 */
#include "cockpit/stream_overlay_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "common/number_text.h"

namespace kandrel {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // tolower() is undefined for negative values, which a plain char above 127 may have, hence the
  // cast.
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// An address copied through other programs may come with its commas written as "%2C".
std::string decoded(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      plain += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      // "%2C" gives 2 * 16 + 12 = 44, the comma; the loop then steps over both digits.
      plain += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      // A '%' without two hexadecimal digits after it, as in "50%", stays as written.
      plain += text[i];
    }
  }
  return plain;
}

// Calls `take(name, value)` for every "name=value" of the query, both decoded.
template <typename Take>
void forEachParameter(std::string_view query, Take take) {
  while (!query.empty()) {
    // Without another '&' find() returns npos, and the minimum makes the rest of the query the
    // last pair.
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    // Decoding comes after the split, so a "%26" in a value becomes '&' without ending the pair.
    // Only the first '=' separates; later ones belong to the value.
    take(decoded(pair.substr(0, equals)), decoded(pair.substr(equals + 1)));
  }
}

std::vector<std::string> shownValues(std::string_view list) {
  const std::vector<std::string>& known = streamOverlayValueNames();
  std::vector<std::string> shown;
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(','), list.size());
    std::string name(list.substr(0, end));
    list.remove_prefix(std::min(end + 1, list.size()));
    std::erase(name, ' ');
    const bool isKnown = std::find(known.begin(), known.end(), name) != known.end();
    const bool isNew = std::find(shown.begin(), shown.end(), name) == shown.end();
    // The order of the list is kept: "speed, delay,speed,foo" gives speed, then delay.
    if (isKnown && isNew) shown.push_back(std::move(name));
  }
  // A list that names no known value shows them all rather than an empty overlay.
  return shown.empty() ? known : shown;
}

}  // namespace

const std::vector<std::string>& streamOverlayValueNames() {
  static const std::vector<std::string> names{"line",  "next",  "terminus", "delay",
                                              "speed", "clock", "stop"};
  return names;
}

StreamOverlayOptions streamOverlayOptionsOf(std::string_view query) {
  StreamOverlayOptions options;
  options.shown = streamOverlayValueNames();
  forEachParameter(query, [&options](const std::string& name, const std::string& value) {
    if (name == "show") {
      options.shown = shownValues(value);
    } else if (name == "layout") {
      // Any other value leaves the layout as it was.
      if (value == "bar") options.layout = StreamOverlayOptions::Layout::bar;
      if (value == "box") options.layout = StreamOverlayOptions::Layout::box;
    } else if (name == "style") {
      if (value == "dark") options.style = StreamOverlayOptions::Style::dark;
      if (value == "light") options.style = StreamOverlayOptions::Style::light;
    } else if (name == "scale") {
      const std::optional<double> scale = tryParseFloatTolerant(value);
      // clamp() would pass a NaN through, as its comparisons are all false; an infinite scale also
      // becomes 1.0, not the nearest limit.
      options.scale = scale && std::isfinite(*scale)
                          ? std::clamp(*scale, StreamOverlayOptions::kSmallestScale,
                                       StreamOverlayOptions::kLargestScale)
                          : 1.0;
    }
  });
  return options;
}

}  // namespace kandrel
