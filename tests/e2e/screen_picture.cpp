/*
 * Reads the X screen's real pixels, so a test can judge what is visible instead of what a program
 * believes it drew. windowNamed() finds a window's rectangle in root coordinates, the same ones
 * ScreenPicture::at() takes, and translucencyProblem() compares the colour inside that rectangle
 * with the one just below it. A picture is a copy from one moment: it does not follow later
 * changes, so a window has to be on screen before take().
 */
#include "e2e/screen_picture.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace kandrel::e2e {
namespace {

// Owns the connection. A throwing constructor never reaches the destructor, so the error path
// disconnects by itself; xcb_connect returns an object to release even when it fails. root points
// into the connection's setup data and is valid only as long as the connection.
struct Connection {
  Connection() : handle(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(handle) != 0) {
      xcb_disconnect(handle);
      throw std::runtime_error("cannot open the display in DISPLAY");
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(handle)).data;
  }
  ~Connection() { xcb_disconnect(handle); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  xcb_connection_t* handle;
  xcb_screen_t* root;
};

template <class Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;
// XCB hands out replies allocated with malloc, which the caller must free. A null reply may be
// wrapped too: unique_ptr does not call free for it.
template <class Reply>
ReplyOf<Reply> owned(Reply* reply) {
  return {reply, &std::free};
}

std::string windowTitle(xcb_connection_t* connection, xcb_window_t window) {
  // The length 256 counts 32-bit units, so up to 1024 bytes of title are read. A title stored
  // under a type other than STRING comes back with length 0 and reads as empty.
  const auto reply = owned(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256), nullptr));
  if (!reply) return "";
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

bool viewable(xcb_connection_t* connection, xcb_window_t window) {
  const auto reply = owned(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

std::string colourText(const Colour& colour) {
  return "(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
         std::to_string(colour.blue) + ")";
}

ScreenPicture ScreenPicture::take() {
  const Connection connection;
  const xcb_screen_t& screen = *connection.root;
  const auto image = owned(
      xcb_get_image_reply(connection.handle,
                          xcb_get_image(connection.handle, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root,
                                        0, 0, screen.width_in_pixels, screen.height_in_pixels, ~0u),
                          nullptr));
  const std::size_t pixels = std::size_t{screen.width_in_pixels} * screen.height_in_pixels;
  // A 24-bit screen keeps each pixel in 32 bits, blue first on this machine's byte order.
  if (!image || image->depth != 24 ||
      static_cast<std::size_t>(xcb_get_image_data_length(image.get())) != pixels * 4 ||
      xcb_get_setup(connection.handle)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
    throw std::runtime_error("the screen is no 24-bit screen with 32-bit pixels");
  ScreenPicture picture;
  picture.width_ = screen.width_in_pixels;
  picture.height_ = screen.height_in_pixels;
  picture.rgb_.resize(pixels * 3);
  const std::uint8_t* bgrx = xcb_get_image_data(image.get());
  for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
    // Turns blue, green, red, unused into red, green, blue: channel 0 takes byte 2, channel 2
    // takes byte 0. The bytes 10, 20, 30, 0 become 30, 20, 10.
    for (std::size_t channel = 0; channel < 3; ++channel)
      picture.rgb_[pixel * 3 + channel] = bgrx[pixel * 4 + 2 - channel];
  }
  return picture;
}

Colour ScreenPicture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("outside the screen");
  // Rows follow each other without padding, 3 bytes a pixel: at width 100, x 5 and y 2 give (2 *
  // 100 + 5) * 3 = 615.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)) *
                         3;
  return {rgb_[at], rgb_[at + 1], rgb_[at + 2]};
}

// Takes the most frequent colour, so a minority of other pixels, such as text, does not shift the
// result as an average would. On a tie the smallest by red, then green, then blue wins, since the
// map is sorted and max_element keeps the first. An area reaching off the screen throws from at().
Colour ScreenPicture::commonColour(const ScreenArea& area) const {
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const Colour colour = at(x, y);
      ++counts[{colour.red, colour.green, colour.blue}];
    }
  }
  if (counts.empty()) throw std::invalid_argument("an empty area");
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  return {std::get<0>(most->first), std::get<1>(most->first), std::get<2>(most->first)};
}

void ScreenPicture::save(const std::filesystem::path& png) const {
  const std::filesystem::path ppm = png.string() + ".ppm";
  {
    // The block closes the file, and so flushes it, before pnmtopng reads it.
    std::ofstream file(ppm, std::ios::binary);
    file << "P6\n" << width_ << " " << height_ << "\n255\n";
    file.write(reinterpret_cast<const char*>(rgb_.data()),
               static_cast<std::streamsize>(rgb_.size()));
  }
  const std::string command = "pnmtopng '" + ppm.string() + "' > '" + png.string() + "'";
  const int converted = std::system(command.c_str());
  // Removed before the result is checked, so a failed conversion leaves no .ppm behind.
  std::filesystem::remove(ppm);
  if (converted != 0) throw std::runtime_error("pnmtopng failed for " + png.string());
}

std::optional<ScreenArea> windowNamed(const std::string& title) {
  const Connection connection;
  xcb_connection_t* handle = connection.handle;
  const auto tree =
      owned(xcb_query_tree_reply(handle, xcb_query_tree(handle, connection.root->root), nullptr));
  if (!tree) return std::nullopt;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  // Looks only at direct children of the root, whose geometry is relative to the root; a window
  // that a window manager has put inside a frame is not found. Children come bottom to top, so of
  // two equal titles the lower window is returned.
  for (int child = 0; child < xcb_query_tree_children_length(tree.get()); ++child) {
    const xcb_window_t window = children[child];
    if (!viewable(handle, window) || windowTitle(handle, window) != title) continue;
    const auto geometry =
        owned(xcb_get_geometry_reply(handle, xcb_get_geometry(handle, window), nullptr));
    if (geometry) return ScreenArea{geometry->x, geometry->y, geometry->width, geometry->height};
  }
  return std::nullopt;
}

// Returns an empty text when the window is blended as expected. The colour and the background must
// differ and alpha must lie well between 0 and 255, or a correct window matches one of the exact
// comparisons below.
std::string translucencyProblem(const ScreenPicture& picture, const ScreenArea& window,
                                const Colour& colour, int alpha) {
  const Colour shown = picture.commonColour(window);
  // Samples 16 rows starting 4 pixels under the window as its background, so that strip must be on
  // the screen and show what also lies behind the window.
  const Colour below =
      picture.commonColour({window.x, window.y + window.height + 4, window.width, 16});
  const auto blended = [&](int own, int under) {
    // Adding 127 rounds to the nearest value: 200 over 101 at alpha 128 is 38427 / 255, about
    // 150.7, and gives 151 instead of 150.
    return (own * alpha + under * (255 - alpha) + 127) / 255;
  };
  const Colour expected{blended(colour.red, below.red), blended(colour.green, below.green),
                        blended(colour.blue, below.blue)};
  const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
  const std::string seen = "the window shows " + colourText(shown) + " over " + colourText(below) +
                           ", " + colourText(colour) + " at alpha " + std::to_string(alpha) +
                           " gives " + colourText(expected);
  // The exact matches come first, to name the two plain failures before the tolerance of 3 per
  // channel is applied.
  if (shown == colour) return "opaque: " + seen;
  if (shown == below) return "not there: " + seen;
  if (!near(shown.red, expected.red) || !near(shown.green, expected.green) ||
      !near(shown.blue, expected.blue))
    return "blended wrongly: " + seen;
  return "";
}

}  // namespace kandrel::e2e
