#pragma once

// What both backends of the simulator process service promise against the stand-in OMSI.exe: the
// Linux one reading it as a Wine process (tests/wine/linux), the Windows one on Wine's Win32
// (tests/wine/windows). Each test program instantiates the suite with its way of running the
// stand-in (a class with ask(), processId(), imageBase() and waitForExit()).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "bridge/simulator_layout.h"
#include "platform/simulator_process.h"

namespace kandrel::testing {

// Value must be trivially copyable for bit_cast. A failed read is recorded without ending the
// test, because ASSERT macros cannot be used in a function that returns a value; the bytes start
// at zero, so the result is never indeterminate.
template <class Value>
Value readValue(platform::SimulatorProcess& process, platform::SimulatorAddress address) {
  std::array<std::byte, sizeof(Value)> bytes{};
  const std::error_code error = process.read(address, bytes);
  EXPECT_FALSE(error) << error.message() << " at " << std::hex << address;
  return std::bit_cast<Value>(bytes);
}

class SimulatorProcessTest : public ::testing::Test {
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

template <class StandIn>
class SimulatorProcessContract : public SimulatorProcessTest {
 protected:
  // A stand-in ended by an earlier test may stay listed until its parent has reaped it.
  void SetUp() override {
    // Polls every 100 ms for at most 20 s and leaves as soon as nothing is listed. The assertion
    // afterwards is fatal, so the test body does not run beside a leftover process.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (processes->findSimulator() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(processes->findSimulator(), std::nullopt) << "an earlier OMSI.exe is still listed";
  }
};

TYPED_TEST_SUITE_P(SimulatorProcessContract);

TYPED_TEST_P(SimulatorProcessContract, FindsTheSimulatorAndItsImageWhereItWasLoaded) {
  TypeParam standIn;
  EXPECT_EQ(this->processes->findSimulator(),
            static_cast<platform::SimulatorProcessId>(standIn.processId()));
  const auto process = this->attach();
  ASSERT_NE(process, nullptr);
  platform::SimulatorAddress base = 0;
  const std::error_code error = process->moduleBase(base);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(base, standIn.imageBase());
  EXPECT_EQ(base, 0x400000u);
}

TYPED_TEST_P(SimulatorProcessContract, TheSupportedBuildIsKnownByItsMainWindowsTitle) {
  TypeParam standIn;
  const auto process = this->attach();
  ASSERT_NE(process, nullptr);
  // Starts at a value other than the expected one, so a backend that returns success without
  // setting it fails.
  auto build = platform::SimulatorBuild::notYetKnown;
  const std::error_code error = process->build(build);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(build, platform::SimulatorBuild::supported);
}

TYPED_TEST_P(SimulatorProcessContract, ReadsThroughStoredPointersAndWritesBytes) {
  namespace layout = simulator_layout;
  TypeParam standIn;
  // The three fields cover an int32, a float and a double. 2.5 and -1234.5 are exact in binary, so
  // they can be compared for equality.
  ASSERT_EQ(standIn.ask("record 0 17"), "ok");
  ASSERT_EQ(standIn.ask("record 9 2.5"), "ok");
  ASSERT_EQ(standIn.ask("record 14 -1234.5"), "ok");
  const auto process = this->attach();
  ASSERT_NE(process, nullptr);
  platform::SimulatorAddress base = 0;
  ASSERT_FALSE(process->moduleBase(base));

  // The address is followed in two steps: the 32-bit pointer stored at base plus
  // kDriverRecordPointer, then each field's offset from where it points.
  const auto record = readValue<std::uint32_t>(*process, base + layout::kDriverRecordPointer);
  EXPECT_EQ(readValue<std::int32_t>(*process, record + layout::kRecordFields[0].offset), 17);
  EXPECT_EQ(readValue<float>(*process, record + layout::kRecordFields[9].offset), 2.5f);
  EXPECT_EQ(readValue<double>(*process, record + layout::kRecordFields[14].offset), -1234.5);

  const std::array<std::byte, 1> one{std::byte{1}};
  ASSERT_FALSE(process->write(base + layout::kPinnedOffByte, one));
  EXPECT_EQ(standIn.ask("get byte 462819"), "1");
}

TYPED_TEST_P(SimulatorProcessContract, FailuresTellAnUnmappedAddressFromAnEndedProcess) {
  TypeParam standIn;
  const auto process = this->attach();
  ASSERT_NE(process, nullptr);
  std::array<std::byte, 4> bytes{};
  // 0x10 is what a null pointer plus a small offset gives; the process still runs, so the error
  // must not be processGone.
  EXPECT_EQ(process->read(0x10, bytes), platform::SimulatorError::failed);
  EXPECT_EQ(process->write(0x10, bytes), platform::SimulatorError::failed);

  ASSERT_EQ(standIn.ask("quit"), "ok");
  // The answer to "quit" comes before the process has ended, so the exit is awaited before the
  // errors are checked.
  ASSERT_TRUE(standIn.waitForExit(std::chrono::seconds(10)));
  platform::SimulatorAddress base = 0;
  EXPECT_EQ(process->moduleBase(base), platform::SimulatorError::processGone);
  // 0x400000 is the image base and was mapped while the process lived, so only its end explains
  // this failure.
  EXPECT_EQ(process->read(0x400000, bytes), platform::SimulatorError::processGone);
  EXPECT_EQ(process->write(0x400000, bytes), platform::SimulatorError::processGone);
  EXPECT_EQ(this->processes->findSimulator(), std::nullopt);
}

// A new TYPED_TEST_P must be added to this list too, as GoogleTest requires each one to be
// registered.
REGISTER_TYPED_TEST_SUITE_P(SimulatorProcessContract, FindsTheSimulatorAndItsImageWhereItWasLoaded,
                            TheSupportedBuildIsKnownByItsMainWindowsTitle,
                            ReadsThroughStoredPointersAndWritesBytes,
                            FailuresTellAnUnmappedAddressFromAnEndedProcess);

}  // namespace kandrel::testing
