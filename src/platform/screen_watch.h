#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/desktop.h"

// The screen as the overlay meets it: whether a program holds it exclusively, which window comes
// to the front, where the simulator's window lies, and putting an overlay window back on top.
namespace kandrel::platform {

// A rectangle in the system's desktop pixels (Windows: physical pixels of the virtual screen).
struct DesktopRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const DesktopRect&) const = default;
};

class ScreenWatch {
 public:
  virtual ~ScreenWatch() = default;

  // Whether a Direct3D program holds the screen in exclusive full-screen mode, where no other
  // window is drawn over it. Windows: SHQueryUserNotificationState answers
  // QUNS_RUNNING_D3D_FULL_SCREEN. Linux (X11 has no exclusive mode): never.
  virtual bool exclusiveFullScreen() = 0;

  // Runs `onForeground` on the backend's own thread each time another window comes to the
  // foreground, until stopWatchingForeground() or the destructor; one watch at a time, a new call
  // replaces the old one. Windows: SetWinEventHook(EVENT_SYSTEM_FOREGROUND), out of context, on a
  // thread with its own message loop; also EVENT_OBJECT_FOCUS when the keyboard goes to another
  // top-level window, since Wine (8.0) reports no foreground event. Linux: the root window's
  // _NET_ACTIVE_WINDOW changes, over an X connection of its own; nothing where there is no X
  // display.
  virtual void watchForeground(std::function<void()> onForeground) = 0;
  // Once it returns, `onForeground` no longer runs and the backend's thread has ended.
  virtual void stopWatchingForeground() = 0;

  // Puts the window above every other always-on-top window, without activating it or changing
  // which window has the keyboard. Windows: SetWindowPos(HWND_TOPMOST, SWP_NOACTIVATE), which also
  // gives back the top-most style the system may have taken. Linux: a restack above its
  // siblings.
  virtual void putOnTop(NativeWindow window) = 0;

  // The simulator's main window, nullopt when none is found. Windows: the window of class
  // "TForm_main" titled "OMSI 2.3.004". Linux (the simulator under Wine): nullopt.
  virtual std::optional<DesktopRect> simulatorWindow() = 0;
};

// The backend of the system Kandrel runs on (platform/win32 or platform/linux).
std::unique_ptr<ScreenWatch> makeSystemScreenWatch();

}  // namespace kandrel::platform
