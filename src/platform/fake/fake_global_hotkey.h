#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/global_hotkey.h"

namespace kandrel::platform {

// A hotkey a test presses by hand. Combinations in `taken` belong to "another program", keys in
// `missingKeys` are not on the keyboard; everything else registers, unless `available` is false.
class FakeGlobalHotkey final : public GlobalHotkey {
 public:
  HotkeyRegistration registerHotkey(const KeyCombination& combination,
                                    std::function<void()> onPress) override;
  void unregisterHotkey() override;

  // What the driver's press does: runs the registered callback, as the backend's thread would.
  // Returns false when nothing is registered.
  bool press();

  // Every combination asked for, in order, whatever came of it.
  const std::vector<KeyCombination>& attempts() const { return attempts_; }
  bool isRegistered() const { return static_cast<bool>(onPress_); }
  const KeyCombination& registered() const { return registered_; }

  std::vector<KeyCombination> taken;
  std::vector<std::string> missingKeys;
  bool available = true;

 private:
  std::vector<KeyCombination> attempts_;
  KeyCombination registered_;
  std::function<void()> onPress_;
};

}  // namespace kandrel::platform
