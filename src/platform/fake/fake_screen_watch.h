#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/screen_watch.h"

namespace kandrel::platform {

// A screen a test sets: whether a program holds it exclusively, where the simulator's window is;
// it records the windows put on top and counts the questions asked of it, and a test brings
// "another window" to the front by hand.
class FakeScreenWatch final : public ScreenWatch {
 public:
  bool exclusiveFullScreen() override {
    ++questions;
    return exclusive;
  }
  void watchForeground(std::function<void()> onForeground) override {
    onForeground_ = std::move(onForeground);
  }
  void stopWatchingForeground() override { onForeground_ = nullptr; }
  void putOnTop(NativeWindow window) override { putOnTopWindows.push_back(window); }
  std::optional<DesktopRect> simulatorWindow() override {
    ++questions;
    return simulator;
  }

  // Another window comes to the foreground: runs the watch, as the backend's thread would.
  // Returns false when nothing watches.
  bool bringOtherWindowToFront() {
    if (!onForeground_) return false;
    onForeground_();
    return true;
  }
  bool watching() const { return static_cast<bool>(onForeground_); }

  bool exclusive = false;
  std::optional<DesktopRect> simulator;
  std::vector<NativeWindow> putOnTopWindows;
  // Calls of exclusiveFullScreen() and simulatorWindow(): each costs the system a search.
  int questions = 0;

 private:
  std::function<void()> onForeground_;
};

}  // namespace kandrel::platform
