/*
 * Picks a screen by how much of a window it shows, then shifts the window to lie on it.
 * placedOnScreen() joins the two: it carries a window over from another screen or merely pulls it
 * in. Sizes are never changed, only the top left corner.
 */
#include "bar/screen_placement.h"

#include <algorithm>

namespace kandrel {
namespace {

long long overlapArea(const Box& a, const Box& b) {
  const long long width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  const long long height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  // Both sides are tested before multiplying, since two negative gaps would give a positive area.
  return width > 0 && height > 0 ? width * height : 0;
}

// Pulls a span [start, start + length) into [low, low + room); a span longer than the room keeps
// its start on it.
int keptWithin(int start, int length, int low, int room) {
  // The lower bound is applied last and so wins when the span is too long.
  return std::max(low, std::min(start, low + room - length));
}

}  // namespace

std::optional<std::size_t> screenOfWindow(std::span<const Box> screens, const Box& window) {
  std::optional<std::size_t> best;
  long long bestArea = 0;
  for (std::size_t index = 0; index < screens.size(); ++index) {
    const long long area = overlapArea(screens[index], window);
    // Strictly greater, so the first screen wins a tie and a window that only touches an edge is
    // on none.
    if (area > bestArea) {
      best = index;
      bestArea = area;
    }
  }
  return best;
}

std::size_t simulatorScreen(std::span<const Box> screens, const std::optional<Box>& simulatorWindow,
                            std::size_t fallback) {
  if (!simulatorWindow) return fallback;
  return screenOfWindow(screens, *simulatorWindow).value_or(fallback);
}

Box keptOnScreen(const Box& window, const Box& screen) {
  return {keptWithin(window.left, window.width, screen.left, screen.width),
          keptWithin(window.top, window.height, screen.top, screen.height), window.width,
          window.height};
}

Box carriedToScreen(const Box& window, const Box& from, const Box& to) {
  const int fromRight = from.left + from.width;
  const int toRight = to.left + to.width;
  Box carried = window;
  // From a screen spanning 0 to 1920 to one spanning 1920 to 4480, a left edge of 1500 is 420 from
  // the right and becomes 4060.
  carried.left = toRight - (fromRight - window.left);
  carried.top = to.top + (window.top - from.top);
  return keptOnScreen(carried, to);
}

Box placedOnScreen(std::span<const Box> screens, const Box& window, std::size_t target) {
  // The index is not checked: target must be below screens.size().
  const Box& screen = screens[target];
  const std::optional<std::size_t> now = screenOfWindow(screens, window);
  if (now && *now != target) return carriedToScreen(window, screens[*now], screen);
  return keptOnScreen(window, screen);
}

}  // namespace kandrel
