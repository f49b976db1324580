#include "cockpit/stream_overlay_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kandrel {
namespace {

using Layout = StreamOverlayOptions::Layout;
using Style = StreamOverlayOptions::Style;
using Names = std::vector<std::string>;

const Names kAll{"line", "next", "terminus", "delay", "speed", "clock", "stop"};

TEST(StreamOverlayOptionsTest, AddressChoosesWhatIsShownAndHow) {
  struct Case {
    const char* query;
    StreamOverlayOptions expected;
  };
  const Case cases[] = {
      {"", {kAll, Layout::box, Style::light, 1.0}},
      {"show=line,next,delay&layout=bar&scale=1.5",
       {{"line", "next", "delay"}, Layout::bar, Style::light, 1.5}},
      // The address's order is the overlay's; a name twice counts once.
      {"show=delay,speed,delay", {{"delay", "speed"}, Layout::box, Style::light, 1.0}},
      {"style=dark&layout=box", {kAll, Layout::box, Style::dark, 1.0}},
      // Commas and blanks as other programs write them.
      {"show=clock%2Cstop&layout=%62ar", {{"clock", "stop"}, Layout::bar, Style::light, 1.0}},
      {"show=clock,+stop", {{"clock", "stop"}, Layout::box, Style::light, 1.0}},
      // A name it does not know is passed over; one left with none shows everything.
      {"show=speed,tank", {{"speed"}, Layout::box, Style::light, 1.0}},
      {"show=tank", {kAll, Layout::box, Style::light, 1.0}},
      {"show=", {kAll, Layout::box, Style::light, 1.0}},
      // Unknown layouts, styles and parameters keep the default; the last of a repeat counts.
      {"layout=circle&style=neon&theme=x&show", {kAll, Layout::box, Style::light, 1.0}},
      {"layout=bar&layout=box", {kAll, Layout::box, Style::light, 1.0}},
      // Scales: a decimal comma counts, the bounds hold, no number is 1.
      {"scale=1,25", {kAll, Layout::box, Style::light, 1.25}},
      {"scale=10", {kAll, Layout::box, Style::light, 3.0}},
      {"scale=0", {kAll, Layout::box, Style::light, 0.5}},
      {"scale=-2", {kAll, Layout::box, Style::light, 0.5}},
      {"scale=big", {kAll, Layout::box, Style::light, 1.0}},
      {"scale=1e400", {kAll, Layout::box, Style::light, 1.0}},
      // A cut escape is taken as it stands.
      {"show=delay%2", {kAll, Layout::box, Style::light, 1.0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(streamOverlayOptionsOf(c.query), c.expected) << c.query;
  }
}

}  // namespace
}  // namespace kandrel
