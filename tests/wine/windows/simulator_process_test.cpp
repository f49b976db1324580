// The Windows backend of the simulator process service against the stand-in OMSI.exe.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <future>

#include "bridge/simulator_layout.h"
#include "platform/simulator_process.h"
#include "platform/win32/windows_api.h"
#include "wine/windows/stand_in_process.h"

namespace kandrel {
namespace {

using platform::SimulatorAddress;
using platform::SimulatorError;
using testing::StandInProcess;

namespace layout = simulator_layout;

template <class Value>
Value readValue(platform::SimulatorProcess& process, SimulatorAddress address) {
  std::array<std::byte, sizeof(Value)> bytes{};
  const std::error_code error = process.read(address, bytes);
  EXPECT_FALSE(error) << error.message() << " at " << std::hex << address;
  return std::bit_cast<Value>(bytes);
}

class Win32SimulatorProcessTest : public ::testing::Test {
 protected:
  // Finds and opens the running stand-in the way the reader does.
  std::unique_ptr<platform::SimulatorProcess> attach() {
    const auto processId = processes->findSimulator();
    if (!processId) return nullptr;
    platform::OpenedSimulator opened = processes->openSimulator(*processId);
    EXPECT_FALSE(opened.error) << opened.error.message();
    return std::move(opened.process);
  }

  std::unique_ptr<platform::SimulatorProcesses> processes =
      platform::makeSystemSimulatorProcesses();
};

TEST_F(Win32SimulatorProcessTest, WithoutTheSimulatorNoProcessIsFound) {
  EXPECT_EQ(processes->findSimulator(), std::nullopt);
  processes->killSimulator();  // nothing to end: returns all the same
  processes->focusSimulatorWindow();
}

// The reader searches while the user-interface thread, whose windows these are, waits for it to end
// (the program's end before the simulator came): the search must not wait for that thread.
TEST_F(Win32SimulatorProcessTest, SearchDoesNotWaitForAThreadOfOursThatHandlesNoMessages) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"Omsi 2", WS_POPUP, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  auto search = std::async(std::launch::async, [this] { return processes->findSimulator(); });
  // This thread owns the window and handles no message while the search runs.
  const bool searchedAlone = search.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // Then it does, so that a search that waits for it can end and the test with it.
  while (search.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  EXPECT_TRUE(searchedAlone) << "the search waited for the window's thread";
  EXPECT_EQ(search.get(), std::nullopt);
  DestroyWindow(window);
}

TEST_F(Win32SimulatorProcessTest, FindsTheSimulatorByItsWindowAndItsImageAsFirstModule) {
  StandInProcess standIn;
  EXPECT_EQ(processes->findSimulator(), standIn.processId());
  const auto process = attach();
  ASSERT_NE(process, nullptr);
  SimulatorAddress base = 0;
  const std::error_code error = process->moduleBase(base);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(base, standIn.imageBase());
  EXPECT_EQ(base, 0x400000u);
}

TEST_F(Win32SimulatorProcessTest, AWindowTitledLikeTheSimulatorInAnotherProgramIsPassedOver) {
  StandInProcess folderWindow(L"", StandInProcess::besideTests(L"folder_window.exe"));
  EXPECT_EQ(processes->findSimulator(), std::nullopt);
  StandInProcess standIn;
  EXPECT_EQ(processes->findSimulator(), standIn.processId()) << "the folder window came first";
}

TEST_F(Win32SimulatorProcessTest, TheBuildIsTheMainWindowsTitle) {
  const struct {
    const wchar_t* arguments;
    platform::SimulatorBuild expected;
  } cases[] = {{L"", platform::SimulatorBuild::supported},
               {L"--title \"OMSI 2.2.032\"", platform::SimulatorBuild::other}};
  for (const auto& c : cases) {
    StandInProcess standIn(c.arguments);
    const auto process = attach();
    ASSERT_NE(process, nullptr);
    auto build = platform::SimulatorBuild::notYetKnown;
    ASSERT_FALSE(process->build(build));
    EXPECT_EQ(build, c.expected);
  }
}

TEST_F(Win32SimulatorProcessTest, ReadsThroughStoredPointersAndWritesBytes) {
  StandInProcess standIn;
  ASSERT_EQ(standIn.ask("record 0 17"), "ok");
  ASSERT_EQ(standIn.ask("record 9 2.5"), "ok");
  ASSERT_EQ(standIn.ask("record 14 -1234.5"), "ok");
  const auto process = attach();
  ASSERT_NE(process, nullptr);
  SimulatorAddress base = 0;
  ASSERT_FALSE(process->moduleBase(base));

  const auto record = readValue<std::uint32_t>(*process, base + layout::kDriverRecordPointer);
  EXPECT_EQ(readValue<std::int32_t>(*process, record + layout::kRecordFields[0].offset), 17);
  EXPECT_EQ(readValue<float>(*process, record + layout::kRecordFields[9].offset), 2.5f);
  EXPECT_EQ(readValue<double>(*process, record + layout::kRecordFields[14].offset), -1234.5);

  const std::array<std::byte, 1> one{std::byte{1}};
  ASSERT_FALSE(process->write(base + layout::kPinnedOnByte1, one));
  EXPECT_EQ(standIn.ask("get byte 462802"), "1");
}

TEST_F(Win32SimulatorProcessTest, FailuresTellAnUnmappedAddressFromAnEndedProcess) {
  StandInProcess standIn;
  const auto process = attach();
  ASSERT_NE(process, nullptr);
  std::array<std::byte, 4> bytes{};
  EXPECT_EQ(process->read(0x10, bytes), SimulatorError::failed);
  EXPECT_EQ(process->write(0x10, bytes), SimulatorError::failed);

  ASSERT_EQ(standIn.ask("quit"), "ok");
  ASSERT_TRUE(standIn.waitForExit(std::chrono::seconds(10)));
  SimulatorAddress base = 0;
  EXPECT_EQ(process->moduleBase(base), SimulatorError::processGone);
  EXPECT_EQ(process->read(0x400000, bytes), SimulatorError::processGone);
  EXPECT_EQ(process->write(0x400000, bytes), SimulatorError::processGone);
  EXPECT_EQ(processes->findSimulator(), std::nullopt);
}

TEST_F(Win32SimulatorProcessTest, FocusBringsTheMainWindowToTheFront) {
  StandInProcess standIn;
  const HWND mainWindow = FindWindowA("TForm_main", "OMSI 2.3.004");
  ASSERT_NE(mainWindow, nullptr);
  SetForegroundWindow(GetDesktopWindow());
  processes->focusSimulatorWindow();
  // The window's own thread takes the activation in its own time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (GetForegroundWindow() != mainWindow && std::chrono::steady_clock::now() < deadline)
    Sleep(20);
  EXPECT_EQ(GetForegroundWindow(), mainWindow);
}

TEST_F(Win32SimulatorProcessTest, KillSimulatorEndsItBeforeReturning) {
  StandInProcess standIn;
  processes->killSimulator();
  EXPECT_TRUE(standIn.waitForExit(std::chrono::milliseconds(0)));
  EXPECT_EQ(processes->findSimulator(), std::nullopt);
}

}  // namespace
}  // namespace kandrel
