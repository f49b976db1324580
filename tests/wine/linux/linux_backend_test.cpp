// The Linux backend of the simulator process service against the stand-in OMSI.exe under Wine.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <chrono>
#include <thread>

#include "bridge/simulator_layout.h"
#include "platform/simulator_process.h"
#include "wine/linux/stand_in_under_wine.h"

namespace kandrel {
namespace {

using platform::SimulatorAddress;
using platform::SimulatorError;
using testing::StandInUnderWine;

namespace layout = simulator_layout;

class LinuxBackendUnderWineTest : public ::testing::Test {
 protected:
  // A stand-in ended by an earlier test stays listed until its parent has reaped it.
  void SetUp() override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (processes->findSimulator() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(processes->findSimulator(), std::nullopt) << "an earlier OMSI.exe is still listed";
  }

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

TEST_F(LinuxBackendUnderWineTest, FindsTheWineProcessByNameAndItsImageInTheMaps) {
  StandInUnderWine standIn;
  EXPECT_EQ(processes->findSimulator(),
            static_cast<platform::SimulatorProcessId>(standIn.processId()));
  const auto process = attach();
  ASSERT_NE(process, nullptr);
  SimulatorAddress base = 0;
  const std::error_code error = process->moduleBase(base);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(base, standIn.imageBase());
}

TEST_F(LinuxBackendUnderWineTest, TheBuildTextIsFoundInTheMappedExecutable) {
  StandInUnderWine standIn;
  const auto process = attach();
  ASSERT_NE(process, nullptr);
  auto build = platform::SimulatorBuild::notYetKnown;
  const std::error_code error = process->build(build);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(build, platform::SimulatorBuild::supported) << "the main window's title, in UTF-16LE";
}

TEST_F(LinuxBackendUnderWineTest, ReadsThroughStoredPointersAndWritesBytes) {
  StandInUnderWine standIn;
  ASSERT_EQ(standIn.ask("record 1 4711"), "ok");
  ASSERT_EQ(standIn.ask("position 7 0.5 8"), "ok");
  const auto process = attach();
  ASSERT_NE(process, nullptr);
  SimulatorAddress base = 0;
  ASSERT_FALSE(process->moduleBase(base));

  std::array<std::byte, 4> bytes{};
  ASSERT_FALSE(process->read(base + layout::kDriverRecordPointer, bytes));
  const auto record = std::bit_cast<std::uint32_t>(bytes);
  ASSERT_FALSE(process->read(record + layout::kRecordFields[1].offset, bytes));
  EXPECT_EQ(std::bit_cast<std::int32_t>(bytes), 4711);

  const std::array<std::byte, 1> one{std::byte{1}};
  ASSERT_FALSE(process->write(base + layout::kPinnedOffByte, one));
  EXPECT_EQ(standIn.ask("get byte 462819"), "1");
}

TEST_F(LinuxBackendUnderWineTest, EndedSimulatorIsGoneAndKillEndsARunningOne) {
  {
    StandInUnderWine standIn;
    const auto process = attach();
    ASSERT_NE(process, nullptr);
    ASSERT_EQ(standIn.ask("quit"), "ok");
    ASSERT_TRUE(standIn.waitForExit(std::chrono::seconds(10)));
    std::array<std::byte, 4> bytes{};
    EXPECT_EQ(process->read(0x400000, bytes), SimulatorError::processGone);
    EXPECT_EQ(processes->findSimulator(), std::nullopt);
  }
  StandInUnderWine standIn;
  processes->killSimulator();
  EXPECT_TRUE(standIn.waitForExit(std::chrono::seconds(10)));
  EXPECT_EQ(processes->findSimulator(), std::nullopt);
}

}  // namespace
}  // namespace kandrel
