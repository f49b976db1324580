// The Windows backend of the global hotkey: RegisterHotKey on the backend's thread, a combination
// another thread holds, and a synthetic press (SendInput) where the system delivers it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/global_hotkey.h"
#include "platform/win32/windows_api.h"
#include "wine/windows/stand_in_process.h"

namespace kandrel {
namespace {

using namespace std::chrono_literals;
using platform::HotkeyRegistration;
using platform::KeyCombination;
using testing::StandInProcess;

const KeyCombination kCtrlAltK{KeyCombination::control | KeyCombination::alt, "K"};

// Ctrl, Alt and K pressed and let go, as the driver's keyboard sends them.
void pressCtrlAltK() {
  const WORD keys[] = {VK_CONTROL, VK_MENU, 'K'};
  INPUT inputs[6] = {};
  for (int index = 0; index < 3; ++index) {
    inputs[index].type = INPUT_KEYBOARD;
    inputs[index].ki.wVk = keys[index];
    inputs[5 - index].type = INPUT_KEYBOARD;
    inputs[5 - index].ki.wVk = keys[index];
    inputs[5 - index].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  SendInput(6, inputs, sizeof(INPUT));
}

// A window of this program, for the tests that need Kandrel in front.
HWND makeOwnWindow() {
  return CreateWindowExW(0, L"STATIC", L"Kandrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

class Win32GlobalHotkeyTest : public ::testing::Test {
 protected:
  HotkeyRegistration registerCountingPresses(platform::GlobalHotkey& hotkey) {
    return hotkey.registerHotkey(kCtrlAltK, [this] { ++presses_; });
  }

  // Waits until the presses counted reach `count`, at most two seconds.
  bool pressesReach(int count) {
    const auto limit = std::chrono::steady_clock::now() + 2s;
    while (presses_.load() < count && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(10ms);
    }
    return presses_.load() >= count;
  }

  std::atomic<int> presses_{0};
};

TEST_F(Win32GlobalHotkeyTest, ACombinationHeldByAnotherRegistrationIsTaken) {
  const auto first = platform::makeSystemGlobalHotkey();
  const auto second = platform::makeSystemGlobalHotkey();
  ASSERT_EQ(registerCountingPresses(*first), HotkeyRegistration::registered);
  EXPECT_EQ(second->registerHotkey(kCtrlAltK, [] {}), HotkeyRegistration::taken);
  EXPECT_EQ(second->registerHotkey({KeyCombination::alt, "F9"}, [] {}),
            HotkeyRegistration::registered);
  first->unregisterHotkey();
  EXPECT_EQ(second->registerHotkey(kCtrlAltK, [] {}), HotkeyRegistration::registered);
  EXPECT_EQ(second->registerHotkey({KeyCombination::control, "F30"}, [] {}),
            HotkeyRegistration::unavailable);
}

// The press counts while Kandrel's or the simulator's window is in front, not while another
// program's is. Wine may not turn synthetic input into WM_HOTKEY; then there is nothing to see.
TEST_F(Win32GlobalHotkeyTest, ASyntheticPressCountsWhileKandrelOrTheSimulatorIsInFront) {
  const auto hotkey = platform::makeSystemGlobalHotkey();
  ASSERT_EQ(registerCountingPresses(*hotkey), HotkeyRegistration::registered);
  const HWND own = makeOwnWindow();
  ASSERT_NE(own, nullptr);
  SetForegroundWindow(own);
  pressCtrlAltK();
  if (!pressesReach(1)) GTEST_SKIP() << "this Wine delivers no WM_HOTKEY for SendInput";

  const StandInProcess folderWindow(L"", StandInProcess::besideTests(L"folder_window.exe"));
  SetForegroundWindow(FindWindowW(L"CabinetWClass", L"OMSI 2"));
  pressCtrlAltK();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(presses_.load(), 1) << "not while another program is in front";

  const StandInProcess simulator;
  SetForegroundWindow(FindWindowW(L"TForm_main", nullptr));
  pressCtrlAltK();
  EXPECT_TRUE(pressesReach(2)) << "the simulator in front";

  hotkey->unregisterHotkey();
  SetForegroundWindow(own);
  pressCtrlAltK();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(presses_.load(), 2) << "no press after the registration was released";
  DestroyWindow(own);
}

}  // namespace
}  // namespace kandrel
