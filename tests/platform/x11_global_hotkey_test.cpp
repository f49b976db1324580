// The X11 backend of the global hotkey on an X server of its own (Xvfb), pressed with synthetic
// key events (XTest).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>

#include "platform/global_hotkey.h"
#include "platform/linux/simulator_image.h"
#include "platform/linux/x_keyboard.h"
#include "platform/xvfb_server.h"

namespace kandrel {
namespace {

using namespace std::chrono_literals;
using platform::HotkeyRegistration;
using platform::KeyCombination;

constexpr xcb_keysym_t kControl = 0xffe3;
constexpr xcb_keysym_t kAlt = 0xffe9;
constexpr xcb_keysym_t kShift = 0xffe1;
constexpr xcb_keysym_t kCapsLock = 0xffe5;
constexpr xcb_keysym_t kNumLock = 0xff7f;
constexpr xcb_keysym_t kLetterK = 'k';
constexpr xcb_keysym_t kLetterL = 'l';
constexpr auto kWaitLimit = 5s;

const KeyCombination kCtrlAltK{KeyCombination::control | KeyCombination::alt, "K"};

// A child process that runs until it is ended, under another name (its /proc/PID/comm).
class NamedProcess {
 public:
  explicit NamedProcess(const char* name) {
    id_ = ::fork();
    if (id_ == 0) {
      ::prctl(PR_SET_NAME, name);
      while (true) ::pause();
    }
    // Renamed once the system says so.
    const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
    while (platform::readSmallFile(platform::procPath(id()) / "comm") != std::string(name) + "\n" &&
           std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(1ms);
    }
  }
  ~NamedProcess() {
    ::kill(id_, SIGKILL);
    ::waitpid(id_, nullptr, 0);
  }
  std::uint32_t id() const { return static_cast<std::uint32_t>(id_); }

 private:
  pid_t id_ = -1;
};

// The driver at the keyboard, and the window manager's word on the active window.
class Keyboard {
 public:
  Keyboard() : connection_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  ~Keyboard() { xcb_disconnect(connection_); }

  bool connected() const { return xcb_connection_has_error(connection_) == 0; }

  // Presses the keys in order and lets them go in reverse order after `held`. A driver's presses
  // are milliseconds apart (a release and a press within the same millisecond are the server's
  // key repeat), so each press waits a little first.
  void press(std::initializer_list<xcb_keysym_t> keys, std::chrono::milliseconds held = 0ms) {
    std::this_thread::sleep_for(3ms);
    for (const xcb_keysym_t key : keys) fake(XCB_KEY_PRESS, key);
    sync();
    std::this_thread::sleep_for(held);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) fake(XCB_KEY_RELEASE, *key);
    sync();
  }

  // As without a window manager: no active window is named.
  void forgetActiveWindow() {
    xcb_delete_property(connection_, root_, atom("_NET_ACTIVE_WINDOW"));
    sync();
  }

  // The active window as a window manager announces it: a window owned by the process `owner`.
  void activate(std::uint32_t owner) {
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &owner);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_ACTIVE_WINDOW"),
                        XCB_ATOM_WINDOW, 32, 1, &window);
    sync();
  }

 private:
  void fake(std::uint8_t type, xcb_keysym_t key) {
    const auto keycode = platform::keycodeOf(connection_, key);
    ASSERT_TRUE(keycode) << "no key for symbol " << key;
    xcb_test_fake_input(connection_, type, *keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }

  // Every request sent and answered, so the server has taken the keys.
  void sync() {
    platform::owned(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  xcb_atom_t atom(std::string_view name) {
    const auto reply = platform::owned(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

class X11GlobalHotkeyTest : public testing::XvfbSuite {
 protected:
  void SetUp() override {
    ASSERT_TRUE(keyboard_.connected());
    keyboard_.forgetActiveWindow();
  }

  HotkeyRegistration registerCountingPresses(platform::GlobalHotkey& hotkey,
                                             const KeyCombination& combination) {
    return hotkey.registerHotkey(combination, [this] { ++presses_; });
  }

  // Waits until the presses counted reach `count`, at most kWaitLimit.
  bool pressesReach(int count) {
    const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
    while (presses_.load() < count && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(5ms);
    }
    return presses_.load() >= count;
  }

  Keyboard keyboard_;
  std::atomic<int> presses_{0};
};

// Keys that are not the combination pass by; the combination counts once per press, whatever
// state Caps Lock and Num Lock are in. The presses arrive in order, so a count of exactly one
// after the last shows that the keys before it did not count.
TEST_F(X11GlobalHotkeyTest, ThePressOfTheCombinationIsReportedInEveryLockState) {
  const auto hotkey = platform::makeSystemGlobalHotkey();
  ASSERT_EQ(registerCountingPresses(*hotkey, kCtrlAltK), HotkeyRegistration::registered);

  keyboard_.press({kLetterK});
  keyboard_.press({kControl, kLetterK});
  keyboard_.press({kControl, kAlt, kLetterL});
  keyboard_.press({kControl, kAlt, kShift, kLetterK});
  keyboard_.press({kControl, kAlt, kLetterK});
  ASSERT_TRUE(pressesReach(1));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(presses_.load(), 1);

  keyboard_.press({kCapsLock});
  keyboard_.press({kControl, kAlt, kLetterK});
  EXPECT_TRUE(pressesReach(2)) << "Caps Lock on";
  keyboard_.press({kNumLock});
  keyboard_.press({kControl, kAlt, kLetterK});
  EXPECT_TRUE(pressesReach(3)) << "Caps Lock and Num Lock on";
  keyboard_.press({kCapsLock});
  keyboard_.press({kControl, kAlt, kLetterK});
  EXPECT_TRUE(pressesReach(4)) << "Num Lock on";
  keyboard_.press({kNumLock});

  hotkey->unregisterHotkey();
  keyboard_.press({kControl, kAlt, kLetterK});
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(presses_.load(), 4) << "no press after the registration was released";
}

// The server repeats a held key (after 660 ms, 25 times a second); a held combination is one press.
TEST_F(X11GlobalHotkeyTest, AHeldCombinationIsOnePress) {
  const auto hotkey = platform::makeSystemGlobalHotkey();
  ASSERT_EQ(registerCountingPresses(*hotkey, kCtrlAltK), HotkeyRegistration::registered);
  keyboard_.press({kControl, kAlt, kLetterK}, 1200ms);
  keyboard_.press({kControl, kAlt, kLetterK});
  ASSERT_TRUE(pressesReach(2));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(presses_.load(), 2);
}

TEST_F(X11GlobalHotkeyTest, ACombinationAnotherClientHoldsIsTaken) {
  const auto first = platform::makeSystemGlobalHotkey();
  const auto second = platform::makeSystemGlobalHotkey();
  ASSERT_EQ(registerCountingPresses(*first, kCtrlAltK), HotkeyRegistration::registered);
  EXPECT_EQ(second->registerHotkey(kCtrlAltK, [] {}), HotkeyRegistration::taken);

  keyboard_.press({kControl, kAlt, kLetterK});
  EXPECT_TRUE(pressesReach(1)) << "the holder keeps its hotkey";

  first->unregisterHotkey();
  EXPECT_EQ(second->registerHotkey(kCtrlAltK, [] {}), HotkeyRegistration::registered);
}

// A new registration replaces the one before: the old combination no longer counts.
TEST_F(X11GlobalHotkeyTest, RegisteringAgainReplacesTheCombination) {
  const auto hotkey = platform::makeSystemGlobalHotkey();
  ASSERT_EQ(registerCountingPresses(*hotkey, kCtrlAltK), HotkeyRegistration::registered);
  ASSERT_EQ(registerCountingPresses(*hotkey, {KeyCombination::alt, "F9"}),
            HotkeyRegistration::registered);
  keyboard_.press({kControl, kAlt, kLetterK});
  keyboard_.press({kAlt, 0xffc6});  // F9
  ASSERT_TRUE(pressesReach(1));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(presses_.load(), 1);
  const auto other = platform::makeSystemGlobalHotkey();
  EXPECT_EQ(other->registerHotkey(kCtrlAltK, [] {}), HotkeyRegistration::registered);
}

// A press counts while the active window belongs to the simulator or to Kandrel itself; where no
// window manager names an active window, every press counts.
TEST_F(X11GlobalHotkeyTest, APressCountsWhileTheSimulatorOrKandrelIsActive) {
  const auto hotkey = platform::makeSystemGlobalHotkey();
  ASSERT_EQ(registerCountingPresses(*hotkey, kCtrlAltK), HotkeyRegistration::registered);
  const NamedProcess browser("firefox-esr");
  const NamedProcess simulator("Omsi.exe");

  // The backend asks for the active window when the press reaches it: the browser stays active
  // until then.
  keyboard_.activate(browser.id());
  keyboard_.press({kControl, kAlt, kLetterK});
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(presses_.load(), 0) << "not while another program is active";

  keyboard_.activate(simulator.id());
  keyboard_.press({kControl, kAlt, kLetterK});
  EXPECT_TRUE(pressesReach(1)) << "the simulator";

  keyboard_.activate(static_cast<std::uint32_t>(::getpid()));
  keyboard_.press({kControl, kAlt, kLetterK});
  EXPECT_TRUE(pressesReach(2)) << "Kandrel's own window";
}

TEST_F(X11GlobalHotkeyTest, WithoutAnXServerOrWithAnUnknownKeyNothingIsRegistered) {
  const auto hotkey = platform::makeSystemGlobalHotkey();
  EXPECT_EQ(hotkey->registerHotkey({KeyCombination::control, "F30"}, [] {}),
            HotkeyRegistration::unavailable);

  const std::string ownDisplay = display();
  ::setenv("DISPLAY", ":65000", 1);
  EXPECT_EQ(hotkey->registerHotkey(kCtrlAltK, [] {}), HotkeyRegistration::unavailable);
  ::setenv("DISPLAY", ownDisplay.c_str(), 1);
}

}  // namespace
}  // namespace kandrel
