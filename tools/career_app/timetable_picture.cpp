/*
 * Draws the timetable into a pixel buffer and then writes that buffer as an uncompressed BMP.
 * Everything visible comes from filled rectangles, since even the digits are drawn as small
 * squares from a bit table. The drawing order matters, as later fills cover earlier ones, and the
 * file is only opened once the picture is complete.
 */
#include "timetable_picture.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/demo_route.h"

namespace kandrel::tools {
namespace {

struct Colour {
  std::uint8_t red, green, blue;
};

constexpr int kWidth = 480;
constexpr int kRowHeight = 40;
constexpr int kHeaderHeight = 60;
constexpr int kGlyphScale = 5;
constexpr int kDepartureGapMinutes = 4;

// Digits 0 to 9 and the colon, 3 × 5 pixels each, one row of three bits per entry.
constexpr std::array<std::array<std::uint8_t, 5>, 11> kGlyphs = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
    {0, 2, 0, 2, 0},
}};

// Pixels are kept row by row from the top left, as red, green and blue; turning them into the
// file's order is left to saving.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

  // Clips at the right and bottom edges only, so left and top must not be negative.
  void fill(int left, int top, int width, int height, Colour colour) {
    for (int y = top; y < top + height && y < height_; ++y) {
      for (int x = left; x < left + width && x < width_; ++x) pixels_[index(x, y)] = colour;
    }
  }

  // Takes digits and the colon only, because any other character has no entry in the glyph table.
  void text(int left, int top, const std::string& digits, Colour colour) {
    for (const char c : digits) {
      const auto& glyph = kGlyphs[c == ':' ? 10 : static_cast<std::size_t>(c - '0')];
      for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
          // Column 0 tests bit 2, so the highest of the three bits is the left pixel.
          if ((glyph[static_cast<std::size_t>(row)] >> (2 - column) & 1) == 0) continue;
          fill(left + column * kGlyphScale, top + row * kGlyphScale, kGlyphScale, kGlyphScale,
               colour);
        }
      }
      // Three columns and one empty one: at scale 5 each character takes 20 pixels, so "14:30"
      // needs 100.
      left += 4 * kGlyphScale;
    }
  }

  void save(const std::filesystem::path& file) const {
    // BMP rows are padded to a multiple of 4 bytes. A width of 5 has 15 colour bytes and gives 16;
    // a width of 480 has 1440 and needs no padding.
    const int rowBytes = (width_ * 3 + 3) / 4 * 4;
    const auto imageBytes = static_cast<std::uint32_t>(rowBytes * height_);
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](std::uint32_t value, int count) {
      for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    bytes.push_back('B');
    bytes.push_back('M');
    // The 54 bytes are the file header's 14 and the info header's 40; the same number is given
    // below as the place where the pixels begin.
    put(54 + imageBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width_), 4);
    put(static_cast<std::uint32_t>(height_), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(imageBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 8);
    for (int y = height_ - 1; y >= 0; --y) {  // BMP rows run bottom-up
      for (int x = 0; x < width_; ++x) {
        const Colour pixel = pixels_[index(x, y)];
        // A 24-bit BMP stores blue first.
        bytes.insert(bytes.end(), {pixel.blue, pixel.green, pixel.red});
      }
      bytes.resize(bytes.size() + static_cast<std::size_t>(rowBytes - width_ * 3), 0);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

// Minutes below 10 get a leading zero, hours do not: 425 gives 7 and 5, so "7:05".
std::string clockText(int minutes) {
  const std::string hours = std::to_string(minutes / 60);
  const std::string rest = std::to_string(minutes % 60);
  return hours + ":" + (rest.size() < 2 ? "0" : "") + rest;
}

}  // namespace

void writeTimetablePicture(const std::filesystem::path& file) {
  constexpr Colour white{255, 255, 255}, navy{20, 40, 110}, stripe{225, 232, 245}, ink{30, 30, 30},
      amber{250, 190, 40};
  const int stops = static_cast<int>(demo::kStops.size());
  Canvas canvas(kWidth, kHeaderHeight + stops * kRowHeight);
  // A new canvas is all zeros and so black; the white ground has to come before the rest.
  canvas.fill(0, 0, kWidth, kHeaderHeight + stops * kRowHeight, white);
  canvas.fill(0, 0, kWidth, kHeaderHeight, navy);
  canvas.text(20, 18, std::string(demo::kLine), amber);

  for (int stop = 0; stop < stops; ++stop) {
    // Stop 3 starts at 60 + 3 * 40 = 180. Its time is drawn from 188 to 213, inside the row that
    // ends at 220.
    const int top = kHeaderHeight + stop * kRowHeight;
    if (stop % 2 == 1) canvas.fill(0, top, kWidth, kRowHeight, stripe);
    canvas.text(20, top + 8, clockText(demo::kStartMinutes + stop * kDepartureGapMinutes), ink);
    // The bars are 120, 150 or 180 wide in turn. They start at 160, clear of a five-character time
    // that ends at 120, and reach 340 at most.
    canvas.fill(160, top + 16, 120 + 30 * (stop % 3), 8,
                navy);  // where the stop's name would stand
  }
  canvas.save(file);
}

}  // namespace kandrel::tools
