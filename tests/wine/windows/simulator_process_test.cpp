// The Windows backend of the simulator process service against the stand-in OMSI.exe.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/win32/windows_api.h"
#include "wine/simulator_process_contract.h"
#include "wine/windows/stand_in_process.h"

namespace kandrel {

// GoogleTest looks the suite up in the namespace that defines it.
namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32Backend, SimulatorProcessContract, StandInProcess);
}  // namespace testing

namespace {

using testing::StandInProcess;

class Win32SimulatorProcessTest : public testing::SimulatorProcessTest {};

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
  // The explicit launch policy matters: a deferred search would never become ready in wait_for,
  // and the loop below would not end.
  auto search = std::async(std::launch::async, [this] { return processes->findSimulator(); });
  // This thread owns the window and handles no message while the search runs.
  const bool searchedAlone = search.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // Then it does, so that a search that waits for it can end and the test with it.
  while (search.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    // PeekMessageW also lets messages sent by other threads through, which releases a search
    // blocked on an answer from this window.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  EXPECT_TRUE(searchedAlone) << "the search waited for the window's thread";
  EXPECT_EQ(search.get(), std::nullopt);
  DestroyWindow(window);
}

TEST_F(Win32SimulatorProcessTest, AWindowTitledLikeTheSimulatorInAnotherProgramIsPassedOver) {
  // The folder window is started first, so at first it is the sole window with such a title, and
  // then it stands beside the real candidate. Its title alone must neither be enough nor end the
  // search.
  StandInProcess folderWindow(L"", StandInProcess::besideTests(L"folder_window.exe"));
  EXPECT_EQ(processes->findSimulator(), std::nullopt);
  StandInProcess standIn;
  EXPECT_EQ(processes->findSimulator(), standIn.processId()) << "the folder window came first";
}

// The supported build's title is checked by the shared suite.
TEST_F(Win32SimulatorProcessTest, AnotherTitleIsAnotherBuild) {
  StandInProcess standIn(L"--title \"OMSI 2.2.032\"");
  const auto process = attach();
  ASSERT_NE(process, nullptr);
  auto build = platform::SimulatorBuild::notYetKnown;
  ASSERT_FALSE(process->build(build));
  EXPECT_EQ(build, platform::SimulatorBuild::other);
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
  // The loop ends on success or after five seconds; this check decides which of the two it was.
  EXPECT_EQ(GetForegroundWindow(), mainWindow);
}

TEST_F(Win32SimulatorProcessTest, KillSimulatorEndsItBeforeReturning) {
  StandInProcess standIn;
  processes->killSimulator();
  // A wait of zero only looks at the present state, so it succeeds just when the process had
  // already ended as killSimulator() returned.
  EXPECT_TRUE(standIn.waitForExit(std::chrono::milliseconds(0)));
  EXPECT_EQ(processes->findSimulator(), std::nullopt);
}

}  // namespace
}  // namespace kandrel
