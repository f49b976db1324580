/*
 * Keeps at most one registration, whose callback doubles as the sign that a hotkey is registered.
 */
#include "platform/fake/fake_global_hotkey.h"

#include <algorithm>

namespace kandrel::platform {

HotkeyRegistration FakeGlobalHotkey::registerHotkey(const KeyCombination& combination,
                                                    std::function<void()> onPress) {
  // The earlier hotkey goes first, so it is lost even when the new attempt fails.
  unregisterHotkey();
  attempts_.push_back(combination);
  // Checked before `taken`, so a combination that is both missing and taken reports unavailable.
  if (!available || std::ranges::find(missingKeys, combination.key) != missingKeys.end()) {
    return HotkeyRegistration::unavailable;
  }
  if (std::ranges::find(taken, combination) != taken.end()) return HotkeyRegistration::taken;
  registered_ = combination;
  onPress_ = std::move(onPress);
  return HotkeyRegistration::registered;
}

void FakeGlobalHotkey::unregisterHotkey() {
  onPress_ = nullptr;
  registered_ = {};
}

bool FakeGlobalHotkey::press() {
  if (!onPress_) return false;
  onPress_();
  return true;
}

}  // namespace kandrel::platform
