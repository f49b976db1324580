#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kandrel {

// What the stream overlay shows and how, as its address chooses:
// "/overlay?show=line,next,delay&layout=bar&scale=1.5&style=dark". Values are shown in the
// order the address names them; a name the overlay does not know is passed over, and an address
// that names none it knows shows them all. A scale outside kSmallestScale to kLargestScale is
// brought to the nearer bound; one that is no number is 1. Anything else unknown keeps the
// default, so a typing error in a broadcast's address never leaves the overlay empty.
struct StreamOverlayOptions {
  enum class Layout { box, bar };
  // The text's colour: light text on a dark plate suits most pictures, dark text on a light plate
  // suits bright ones.
  enum class Style { light, dark };

  static constexpr double kSmallestScale = 0.5;
  static constexpr double kLargestScale = 3.0;

  // The page's own names: "line" (line and tour), "next" (next stop), "terminus", "delay",
  // "speed", "clock" (the simulator's), "stop" (the stop-request lamp).
  std::vector<std::string> shown;
  Layout layout = Layout::box;
  Style style = Style::light;
  double scale = 1.0;

  bool operator==(const StreamOverlayOptions&) const = default;
};

// Every value the overlay can show, in the order it shows them when the address names none.
const std::vector<std::string>& streamOverlayValueNames();

// The options of a query ("show=line,delay&layout=bar", without the '?').
StreamOverlayOptions streamOverlayOptionsOf(std::string_view query);

}  // namespace kandrel
