#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "bar/panel_placement.h"

// Which screen the overlay lives on, and keeping a window wholly on it. Every window Kandrel opens
// or grows lies on the screen that shows the simulator's window; on a single screen, that screen.
// All boxes are in the same desktop coordinates.
namespace kandrel {

// The screen that holds the largest part of the simulator's window; `fallback` (the primary
// screen) when the window is unknown or on no screen.
std::size_t simulatorScreen(std::span<const Box> screens, const std::optional<Box>& simulatorWindow,
                            std::size_t fallback);

// The screen that holds the largest part of the window; nullopt when it lies on none.
std::optional<std::size_t> screenOfWindow(std::span<const Box> screens, const Box& window);

// The window moved the least so that it lies wholly on the screen. A window larger than the
// screen keeps its top left corner on it.
Box keptOnScreen(const Box& window, const Box& screen);

// The window taken from one screen to another at the same distance from the top right corner,
// where the info bar sits by design, and kept wholly on the new screen.
Box carriedToScreen(const Box& window, const Box& from, const Box& to);

// Where a window belongs: on `target`, carried there from the screen it lies on now when that is
// another (or from `target` itself when it lies on none, as after its monitor went away).
Box placedOnScreen(std::span<const Box> screens, const Box& window, std::size_t target);

}  // namespace kandrel
