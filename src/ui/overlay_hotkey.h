#pragma once

#include <functional>
#include <memory>

#include "platform/global_hotkey.h"

namespace kandrel {

class EngineContext;

// The global hotkey that fades the overlay out and in: the combination of "kandrel-settings.json",
// registered with the platform. A press is handed to the user-interface thread and takes the same
// path as the menu panel's fade-out button and the show button (`press`). A combination another
// program holds is reported to the driver once, when it is registered; the buttons work all the
// same.
class OverlayHotkey {
 public:
  OverlayHotkey(EngineContext& engine, std::function<void()> press);
  ~OverlayHotkey();
  OverlayHotkey(const OverlayHotkey&) = delete;
  OverlayHotkey& operator=(const OverlayHotkey&) = delete;

  // Reads the settings file and registers its combination. Called once, at start.
  void start();

  // The driver's new combination. Registered, it is kept in the settings file. Otherwise a
  // combination that worked stays in force (registered again); a taken one is reported to the
  // driver. Where the old one could not be had either (a system without global hotkeys), the new
  // one is kept for a system that has them.
  void change(const platform::KeyCombination& combination);

  const platform::KeyCombination& combination() const { return combination_; }

 private:
  platform::HotkeyRegistration registerCombination(const platform::KeyCombination& combination);

  EngineContext& engine_;
  std::function<void()> press_;
  platform::KeyCombination combination_;
  bool registered_ = false;  // combination_ is registered with the platform
  // Presses posted before the hotkey was released find it gone and do nothing.
  std::shared_ptr<OverlayHotkey*> alive_;
};

}  // namespace kandrel
