// Windows backend of the global hotkey: RegisterHotKey without a window, on a thread of its own
// whose message queue receives WM_HOTKEY.
#include "platform/global_hotkey.h"

#include <future>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/thread_name.h"
#include "platform/win32/simulator_image.h"
#include "platform/win32/windows_api.h"

namespace kandrel::platform {
namespace {

constexpr int kHotkeyId = 1;

std::optional<UINT> virtualKeyOf(std::string_view key) {
  // Letters and digits are their own virtual keys.
  if (isLetterOrDigitKey(key)) return static_cast<UINT>(key[0]);
  const std::optional<int> functionKey = functionKeyNumber(key);
  if (!functionKey) return std::nullopt;
  return static_cast<UINT>(VK_F1) + static_cast<UINT>(*functionKey - 1);
}

UINT modifierFlags(std::uint8_t modifiers) {
  UINT flags = MOD_NOREPEAT;  // a held key is one press
  if (modifiers & KeyCombination::control) flags |= MOD_CONTROL;
  if (modifiers & KeyCombination::alt) flags |= MOD_ALT;
  if (modifiers & KeyCombination::shift) flags |= MOD_SHIFT;
  if (modifiers & KeyCombination::meta) flags |= MOD_WIN;
  return flags;
}

// The hotkey is the whole system's; it counts while the driver is in the simulator or on
// Kandrel's own windows.
bool simulatorOrKandrelInFront() {
  const HWND front = GetForegroundWindow();
  if (front == nullptr) return false;
  DWORD owner = 0;
  GetWindowThreadProcessId(front, &owner);
  return owner == GetCurrentProcessId() || runsSimulatorImage(owner);
}

// The registration of one combination, held by its thread from RegisterHotKey to WM_QUIT.
class HotkeyGrab {
 public:
  HotkeyGrab() = default;
  HotkeyGrab(const HotkeyGrab&) = delete;
  HotkeyGrab& operator=(const HotkeyGrab&) = delete;
  ~HotkeyGrab() { stop(); }

  HotkeyRegistration start(const KeyCombination& combination, std::function<void()> onPress) {
    const std::optional<UINT> virtualKey = virtualKeyOf(combination.key);
    if (!virtualKey) return HotkeyRegistration::unavailable;
    std::promise<HotkeyRegistration> registration;
    std::future<HotkeyRegistration> result = registration.get_future();
    thread_ = std::thread([this, flags = modifierFlags(combination.modifiers), key = *virtualKey,
                           onPress = std::move(onPress),
                           registration = std::move(registration)]() mutable {
      nameCurrentThread("hotkey");
      MSG message;
      // The thread's message queue exists from here on, so stop() can always post to it.
      PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
      threadId_ = GetCurrentThreadId();
      if (!RegisterHotKey(nullptr, kHotkeyId, flags, key)) {
        registration.set_value(GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED
                                   ? HotkeyRegistration::taken
                                   : HotkeyRegistration::unavailable);
        return;
      }
      registration.set_value(HotkeyRegistration::registered);
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_HOTKEY && message.wParam == kHotkeyId &&
            simulatorOrKandrelInFront()) {
          onPress();
        }
      }
      UnregisterHotKey(nullptr, kHotkeyId);
    });
    const HotkeyRegistration outcome = result.get();
    if (outcome != HotkeyRegistration::registered) thread_.join();
    return outcome;
  }

  void stop() {
    if (!thread_.joinable()) return;
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }

 private:
  std::thread thread_;
  DWORD threadId_ = 0;  // written by the thread before the registration is reported
};

}  // namespace

std::unique_ptr<GlobalHotkey> makeSystemGlobalHotkey() {
  return std::make_unique<RegistrationHolder<HotkeyGrab>>();
}

}  // namespace kandrel::platform
