// Linux backend of the global hotkey: a key grab on the X server's root window over a connection
// of its own (xcb, which needs no process-wide error handler), watched by a thread of its own.
#include "platform/global_hotkey.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/thread_name.h"
#include "platform/linux/simulator_image.h"
#include "platform/linux/x_keyboard.h"
#include "platform/linux/x_server.h"

namespace kandrel::platform {
namespace {

constexpr xcb_keysym_t kNumLockKeysym = 0xff7f;
// The F keys have consecutive symbols, so "F5" becomes 0xffbe + 4 = 0xffc2.
constexpr xcb_keysym_t kFirstFunctionKeysym = 0xffbe;  // F1; F2 to F35 follow

// The key's symbol on an X keyboard: a letter's lower-case symbol, a digit's or an F key's.
std::optional<xcb_keysym_t> keysymOf(std::string_view key) {
  // Letter and digit symbols equal their ASCII codes; "Q" is looked up as 'q', the symbol of the
  // key without Shift.
  if (isLetterOrDigitKey(key)) {
    const char symbol = key[0] >= 'A' ? static_cast<char>(key[0] - 'A' + 'a') : key[0];
    return static_cast<xcb_keysym_t>(symbol);
  }
  const std::optional<int> functionKey = functionKeyNumber(key);
  if (!functionKey) return std::nullopt;
  return kFirstFunctionKeysym + static_cast<xcb_keysym_t>(*functionKey - 1);
}

// Translates the combination's own bits into X's, which differ: control and alt (1 | 2) become
// Control and Mod1 (4 | 8 = 12).
std::uint16_t modifierMask(std::uint8_t modifiers) {
  std::uint16_t mask = 0;
  if (modifiers & KeyCombination::control) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & KeyCombination::alt) mask |= XCB_MOD_MASK_1;
  if (modifiers & KeyCombination::shift) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & KeyCombination::meta) mask |= XCB_MOD_MASK_4;
  return mask;
}

// The modifier that Num Lock sets; Mod2 on nearly every keyboard, which is also the answer when
// the keyboard has no Num Lock at all.
std::uint16_t numLockMask(xcb_connection_t* connection) {
  const std::optional<xcb_keycode_t> numLock = keycodeOf(connection, kNumLockKeysym);
  const auto mapping = owned(
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
  if (!numLock || !mapping) return XCB_MOD_MASK_2;
  const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
  const int perModifier = mapping->keycodes_per_modifier;
  // The mapping is eight consecutive rows, one per modifier from Shift to Mod5, each perModifier
  // keycodes wide. With four per row, index 17 lies in row 4, which gives 1 << 4, the mask of
  // Mod2.
  for (int index = 0; index < 8 * perModifier; ++index) {
    if (keycodes[index] == *numLock) return static_cast<std::uint16_t>(1U << (index / perModifier));
  }
  return XCB_MOD_MASK_2;
}

// The grab of one combination: made by start(), watched by its thread, released on destruction.
class HotkeyGrab {
 public:
  HotkeyGrab() = default;
  HotkeyGrab(const HotkeyGrab&) = delete;
  HotkeyGrab& operator=(const HotkeyGrab&) = delete;
  ~HotkeyGrab() { stop(); }

  HotkeyRegistration start(const KeyCombination& combination, std::function<void()> onPress) {
    const std::optional<xcb_keysym_t> keysym = keysymOf(combination.key);
    if (!keysym) return HotkeyRegistration::unavailable;
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return HotkeyRegistration::unavailable;
    const std::optional<xcb_window_t> root = defaultRootWindow(connection_, screenNumber);
    if (!root) return HotkeyRegistration::unavailable;
    root_ = *root;
    const std::optional<xcb_keycode_t> keycode = keycodeOf(connection_, *keysym);
    if (!keycode) return HotkeyRegistration::unavailable;
    keycode_ = *keycode;

    const std::uint16_t modifiers = modifierMask(combination.modifiers);
    const std::uint16_t numLock = numLockMask(connection_);
    for (const std::uint16_t locks : {std::uint16_t{0}, std::uint16_t{XCB_MOD_MASK_LOCK}, numLock,
                                      std::uint16_t(XCB_MOD_MASK_LOCK | numLock)}) {
      const auto mask = static_cast<std::uint16_t>(modifiers | locks);
      grabbedMasks_[grabbedCount_++] = mask;
      const auto failure = owned(xcb_request_check(
          connection_, xcb_grab_key_checked(connection_, 1, root_, mask, keycode_,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
      if (failure) {
        return failure->error_code == XCB_ACCESS ? HotkeyRegistration::taken
                                                 : HotkeyRegistration::unavailable;
      }
    }

    activeWindowAtom_ = atomNamed(connection_, "_NET_ACTIVE_WINDOW");
    processIdAtom_ = atomNamed(connection_, "_NET_WM_PID");
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    if (wake_ < 0) return HotkeyRegistration::unavailable;
    onPress_ = std::move(onPress);
    watcher_ = std::thread([this] { watch(); });
    return HotkeyRegistration::registered;
  }

  // The order matters: the thread uses both the descriptor and the connection, so it is woken and
  // joined before either is closed. The join also waits for a running onPress_, after which no
  // further call can come.
  void stop() {
    if (watcher_.joinable()) {
      const std::uint64_t one = 1;
      // Makes the eventfd readable, which ends the watcher's endless poll.
      [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
      watcher_.join();
    }
    if (wake_ >= 0) ::close(wake_);
    wake_ = -1;
    if (connection_ == nullptr) return;
    // Closing the connection releases its grabs; releasing them first says so plainly.
    for (std::size_t index = 0; index < grabbedCount_; ++index) {
      xcb_ungrab_key(connection_, keycode_, root_, grabbedMasks_[index]);
    }
    // Requests are only buffered until flushed; without this the ungrabs might not be sent before
    // the connection closes.
    xcb_flush(connection_);
    xcb_disconnect(connection_);
    connection_ = nullptr;
  }

 private:
  void watch() {
    nameCurrentThread("hotkey");
    takeEventsUntilWoken(connection_, wake_,
                         [this](const xcb_generic_event_t& event) { take(event); });
  }

  void take(const xcb_generic_event_t& event) {
    // The top bit only marks events sent by another client; the rest is the type.
    const auto type = event.response_type & 0x7f;
    if (type == XCB_KEY_RELEASE) {
      lastRelease_ = reinterpret_cast<const xcb_key_release_event_t&>(event).time;
      return;
    }
    if (type != XCB_KEY_PRESS) return;
    const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(event);
    // A held key repeats as a release and a press with the same time stamp.
    if (press.detail != keycode_ || press.time == lastRelease_) return;
    if (simulatorOrKandrelActive()) onPress_();
  }

  bool simulatorOrKandrelActive() {
    // Asks the server at each press, so the answer follows the window that is active now.
    const std::optional<std::uint32_t> active =
        propertyValue(connection_, root_, activeWindowAtom_, XCB_ATOM_WINDOW);
    if (!active || *active == XCB_WINDOW_NONE) return true;
    const std::optional<std::uint32_t> owner =
        propertyValue(connection_, *active, processIdAtom_, XCB_ATOM_CARDINAL);
    // A window that does not state its process cannot be ruled out, so the press counts.
    if (!owner) return true;
    return *owner == static_cast<std::uint32_t>(::getpid()) || runsAsSimulator(*owner);
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_keycode_t keycode_ = 0;
  std::array<std::uint16_t, 4> grabbedMasks_{};
  std::size_t grabbedCount_ = 0;
  xcb_atom_t activeWindowAtom_ = XCB_ATOM_NONE;
  xcb_atom_t processIdAtom_ = XCB_ATOM_NONE;
  // Time stamp of the latest release, touched by the watcher thread alone; take() compares presses
  // with it to drop repeats.
  xcb_timestamp_t lastRelease_ = 0;
  // The eventfd that stop() signals; -1 while there is none.
  int wake_ = -1;
  std::function<void()> onPress_;
  std::thread watcher_;
};

}  // namespace

std::unique_ptr<GlobalHotkey> makeSystemGlobalHotkey() {
  return std::make_unique<RegistrationHolder<HotkeyGrab>>();
}

}  // namespace kandrel::platform
