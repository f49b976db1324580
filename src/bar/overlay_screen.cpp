/*
 * Turns a polled screen state into one-time events, keeping the last answer in an atomic flag that
 * the other methods and threads consult.
 */
#include "bar/overlay_screen.h"

#include "common/log/event_log.h"

namespace kandrel {

OverlayScreen::OverlayScreen(platform::ScreenWatch* screen, EventLog& log)
    : screen_(screen), log_(log) {}

bool OverlayScreen::look() {
  const bool now = screen_ != nullptr && screen_->exclusiveFullScreen();
  // The exchange stores the new state and returns the old one in one step, so polling an unchanged
  // state logs nothing.
  const bool before = exclusive_.exchange(now, std::memory_order_relaxed);
  if (now == before) return false;
  if (now) {
    log_.note(
        "the simulator holds the screen in exclusive full screen: the overlay cannot be seen");
    return false;
  }
  log_.note("exclusive full screen ended");
  if (told_) return false;
  // Never reset, so later ends are logged but return false.
  told_ = true;
  return true;
}

void OverlayScreen::anotherWindowInFront(std::span<const platform::NativeWindow> visibleWindows) {
  if (screen_ == nullptr || exclusive()) return;
  for (const platform::NativeWindow window : visibleWindows) screen_->putOnTop(window);
}

std::optional<platform::DesktopRect> OverlayScreen::simulatorWindow() {
  return screen_ != nullptr ? screen_->simulatorWindow() : std::nullopt;
}

}  // namespace kandrel
