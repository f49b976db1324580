#pragma once

#include <atomic>
#include <optional>
#include <span>

#include "platform/screen_watch.h"

namespace kandrel {

class EventLog;

// The overlay's place among the system's windows. While a program (the simulator) holds the
// screen in exclusive full-screen mode no other window is drawn over it, and a window that takes
// the focus minimises it: then nothing of Kandrel raises a window or takes the focus, the log
// says so once and the cockpit tells the driver. When the simulator leaves that mode the bar
// tells the driver, once a run, how to keep the overlay in sight. Otherwise the visible overlay
// windows go back on top each time another window comes to the front (the system's event, never
// a timer, so two programs that both want the top do not fight over it at a timer's pace).
// Used on the user-interface thread; exclusive() on any thread.
class OverlayScreen {
 public:
  // `screen` may be null (a test without a screen): never exclusive, nothing watched.
  OverlayScreen(platform::ScreenWatch* screen, EventLog& log);

  // Asks the system whether a program holds the screen; called every second while the simulator
  // runs, and whenever another window comes to the front. True exactly when the driver is to be
  // told now: at the first end of exclusive full screen in this run.
  bool look();

  bool exclusive() const { return exclusive_.load(std::memory_order_relaxed); }
  // Whether a window of Kandrel may come to the front or take the keyboard now.
  bool mayTakeFocus() const { return !exclusive(); }

  // Another window came to the front: the visible overlay windows go back on top, in their order,
  // unless a program holds the screen.
  void anotherWindowInFront(std::span<const platform::NativeWindow> visibleWindows);

  // The simulator's main window, nullopt when there is none (or no way to know).
  std::optional<platform::DesktopRect> simulatorWindow();

 private:
  platform::ScreenWatch* screen_;
  EventLog& log_;
  std::atomic<bool> exclusive_{false};
  bool told_ = false;
};

}  // namespace kandrel
