#pragma once

// What the screen of the X display in DISPLAY shows: the root window read in one request, which
// gives the picture as the compositor painted it, translucent windows blended with what lies
// below. (`xwd -root` does not: when windows have colormaps of their own, as Qt's and Wine's
// windows have, it builds its picture from each window's own contents and leaves the blending
// out, so a translucent window comes out opaque.)
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kandrel::e2e {

struct Colour {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Colour&) const = default;
};
std::string colourText(const Colour& colour);  // "(r, g, b)"

struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};

class ScreenPicture {
 public:
  // Throws std::runtime_error when the display cannot be read.
  static ScreenPicture take();

  Colour at(int x, int y) const;
  // The colour most pixels of the area have (the background of a window with some text on it).
  Colour commonColour(const ScreenArea& area) const;
  // As a PNG file (through netpbm's pnmtopng).
  void save(const std::filesystem::path& png) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

// The mapped top-level window of that title (WM_NAME), in screen coordinates.
std::optional<ScreenArea> windowNamed(const std::string& title);

// What is wrong with a window of that colour and alpha (0 to 255) as the picture shows it: its
// background should be its colour blended over the screen just below it, neither its colour nor
// that screen itself. "" when nothing is.
std::string translucencyProblem(const ScreenPicture& picture, const ScreenArea& window,
                                const Colour& colour, int alpha);

}  // namespace kandrel::e2e
