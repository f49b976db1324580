#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A key combination that reaches Kandrel whichever window has the keyboard: the driver fades the
// overlay out and in without leaving the simulator.
namespace kandrel::platform {

inline constexpr int kFunctionKeyCount = 24;

// The number of an F key ("F1" is 1, up to "F24"); nullopt for any other key name.
inline std::optional<int> functionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F' || key[1] == '0') return std::nullopt;
  int number = 0;
  for (const char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number < 1 || number > kFunctionKeyCount) return std::nullopt;
  return number;
}

// A letter "A" to "Z" or a digit "0" to "9".
inline bool isLetterOrDigitKey(std::string_view key) {
  return key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'));
}

struct KeyCombination {
  enum Modifier : std::uint8_t { control = 1, alt = 2, shift = 4, meta = 8 };

  std::uint8_t modifiers = 0;  // Modifier bits
  // "A" to "Z", "0" to "9" or "F1" to "F24"; a backend that does not know the key reports the
  // combination as unavailable.
  std::string key;

  bool operator==(const KeyCombination&) const = default;
};

enum class HotkeyRegistration {
  registered,
  taken,        // another program holds this combination already
  unavailable,  // the system offers no global hotkeys here (no X display, key not on the keyboard)
};

// One registered combination at a time. Every call comes from the same thread (the user
// interface's); the press is reported on the backend's own thread.
class GlobalHotkey {
 public:
  virtual ~GlobalHotkey() = default;

  // Replaces the registration held so far (if any) by this one; nothing stays registered unless
  // the result is `registered`. `onPress` runs once per press of the combination (a held key does
  // not repeat it), and only while the simulator or Kandrel itself has the keyboard:
  // Windows: RegisterHotKey on a thread of the backend with its own message loop; the foreground
  // window's process runs Omsi.exe or is Kandrel's.
  // Linux (X11): a key grab on the root window over the backend's own connection, for every state
  // of Caps Lock and Num Lock; another client's grab of the same keys is `taken`. The active window
  // (_NET_ACTIVE_WINDOW, its _NET_WM_PID) belongs to Omsi.exe (under Wine) or to Kandrel; where
  // the window manager names no active window, every press counts.
  virtual HotkeyRegistration registerHotkey(const KeyCombination& combination,
                                            std::function<void()> onPress) = 0;

  // Releases the registration; once it returns, `onPress` no longer runs and the backend's thread
  // has ended. The destructor does the same.
  virtual void unregisterHotkey() = 0;
};

// A backend whose registration is one object: `Registration::start(combination, onPress)` makes
// it and says how it went; destroying it releases it. Only a registered one is kept.
template <class Registration>
class RegistrationHolder final : public GlobalHotkey {
 public:
  HotkeyRegistration registerHotkey(const KeyCombination& combination,
                                    std::function<void()> onPress) override {
    unregisterHotkey();
    auto registration = std::make_unique<Registration>();
    const HotkeyRegistration result = registration->start(combination, std::move(onPress));
    if (result == HotkeyRegistration::registered) registration_ = std::move(registration);
    return result;
  }

  void unregisterHotkey() override { registration_.reset(); }

 private:
  std::unique_ptr<Registration> registration_;
};

// The backend of the system Kandrel runs on (platform/win32 or platform/linux).
std::unique_ptr<GlobalHotkey> makeSystemGlobalHotkey();

}  // namespace kandrel::platform
