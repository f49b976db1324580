// The Linux backend against a real foreign process: the simulator stand-in Omsi.exe.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bridge/reader_rig.h"
#include "bridge/simulator_layout.h"
#include "bridge/simulator_stand_in_child.h"
#include "common/exchange/exchange_files.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

using platform::SimulatorError;
using platform::SimulatorProcessId;

const std::filesystem::path kStandIn = KANDREL_SIMULATOR_STAND_IN;
const std::filesystem::path kOtherBuildStandIn = KANDREL_SIMULATOR_STAND_IN_OTHER_BUILD;
constexpr platform::SimulatorAddress kImageBase = 0x00400000;

// The system backend, except that it finds only the stand-in this test started: other
// simulators that may run on the machine are left alone.
class OnlyOurSimulator final : public platform::SimulatorProcesses {
 public:
  // No value means that no simulator is found.
  void setSimulator(std::optional<SimulatorProcessId> processId) { ours_ = processId; }

  std::optional<SimulatorProcessId> findSimulator() override { return ours_; }
  platform::OpenedSimulator openSimulator(SimulatorProcessId processId) override {
    // Opening goes to the real backend, so reads and writes reach the memory of a real process.
    return system_->openSimulator(processId);
  }
  // Does nothing, so a reader under test cannot end a simulator that happens to run on the
  // machine.
  void killSimulator() override {}
  void focusSimulatorWindow() override {}

 private:
  std::unique_ptr<platform::SimulatorProcesses> system_ = platform::makeSystemSimulatorProcesses();
  std::optional<SimulatorProcessId> ours_;
};

std::string valueOf(const std::string& shown, const std::string& name) {
  const auto start = shown.find(" " + name + "=") + name.size() + 2;
  return shown.substr(start, shown.find(' ', start) - start);
}

// Like every stand-in, Omsi.exe prints its options when asked for help, and starts nothing.
TEST(SimulatorStandInTest, HelpPrintsTheOptionsAndEnds) {
  // The child gets an empty input instead of the test's own.
  const std::string command = "'" + kStandIn.string() + "' --help </dev/null";
  std::FILE* const output = ::popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string printed;
  for (int c = std::fgetc(output); c != EOF; c = std::fgetc(output))
    printed.push_back(static_cast<char>(c));
  // pclose waits for the child and returns its status; 0 means it ended by itself without an
  // error.
  EXPECT_EQ(::pclose(output), 0);
  EXPECT_EQ(printed.rfind("usage: Omsi.exe", 0), 0u) << printed;
  EXPECT_NE(printed.find("--stay"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("ready pid="), std::string::npos) << printed;
}

TEST(LinuxSimulatorBackendTest, FindsOpensReadsAndWritesTheStandIn) {
  testing::SimulatorStandInChild simulator(kStandIn);
  ASSERT_EQ(simulator.command("tours 42"), "ok");
  const auto system = platform::makeSystemSimulatorProcesses();
  // Checks merely that one is found: another Omsi.exe may run on the machine, so the test opens
  // its own by process id.
  EXPECT_TRUE(system->findSimulator()) << "a process named Omsi.exe runs";

  auto opened = system->openSimulator(static_cast<SimulatorProcessId>(simulator.pid()));
  ASSERT_FALSE(opened.error) << opened.error.message();
  platform::SimulatorAddress base = 0;
  ASSERT_FALSE(opened.process->moduleBase(base));
  EXPECT_EQ(base, kImageBase);

  std::array<std::byte, 4> pointer{};
  // The record is reached in two steps: a 32-bit pointer at a fixed offset from the image base,
  // then the field at its offset within the record. The 42 set by command must come out at the
  // end.
  ASSERT_FALSE(opened.process->read(base + simulator_layout::kDriverRecordPointer, pointer));
  const auto record = std::bit_cast<std::uint32_t>(pointer);
  std::array<std::byte, 4> tours{};
  ASSERT_FALSE(opened.process->read(record + simulator_layout::kRecordFields[0].offset, tours));
  EXPECT_EQ(std::bit_cast<std::int32_t>(tours), 42);

  const std::array<std::byte, 1> zero{std::byte{0}};
  ASSERT_FALSE(opened.process->write(base + simulator_layout::kCollisionByte1, zero));
  EXPECT_EQ(valueOf(" " + simulator.command("show"), "collision1"), "0");

  std::array<std::byte, 4> unmapped{};
  // An address that is not mapped gives failed, not processGone, so a caller can tell a bad
  // address from an ended simulator.
  EXPECT_EQ(opened.process->read(0x10, unmapped), SimulatorError::failed);

  simulator.crash();
  // The process opened before the crash is used again: the same read that worked above must now
  // say that the process is gone.
  EXPECT_EQ(opened.process->read(base + simulator_layout::kDriverRecordPointer, pointer),
            SimulatorError::processGone);
  EXPECT_EQ(opened.process->moduleBase(base), SimulatorError::processGone);
}

TEST(LinuxSimulatorBackendTest, TheBuildIsReadFromTheExecutablesImage) {
  const struct {
    const std::filesystem::path& standIn;
    platform::SimulatorBuild expected;
  } cases[] = {{kStandIn, platform::SimulatorBuild::supported},
               {kOtherBuildStandIn, platform::SimulatorBuild::other}};
  for (const auto& c : cases) {
    testing::SimulatorStandInChild simulator(c.standIn);
    auto opened = platform::makeSystemSimulatorProcesses()->openSimulator(
        static_cast<SimulatorProcessId>(simulator.pid()));
    ASSERT_FALSE(opened.error) << opened.error.message();
    // Starts at a value neither case expects, so the build has to be filled in by the call.
    auto build = platform::SimulatorBuild::notYetKnown;
    ASSERT_FALSE(opened.process->build(build));
    EXPECT_EQ(build, c.expected) << c.standIn;

    simulator.crash();
    EXPECT_EQ(opened.process->build(build), SimulatorError::processGone);
  }
}

TEST(LinuxSimulatorBackendTest, AnEndedSimulatorIsPassedOverForALiveOne) {
  // Started first, the ended one has as a rule the lower id and comes first in the process list.
  testing::SimulatorStandInChild ended(kStandIn);
  testing::SimulatorStandInChild live(kStandIn);
  // The child object lives on after the crash and the process is not yet reaped, so it is still in
  // the process list under its name.
  ended.crash();
  const auto found = platform::makeSystemSimulatorProcesses()->findSimulator();
  ASSERT_TRUE(found) << "a live Omsi.exe runs";
  // Compares with the ended one rather than the live one, since another running simulator would be
  // a valid answer too.
  EXPECT_NE(*found, static_cast<SimulatorProcessId>(ended.pid()))
      << "an unreaped zombie was chosen";
}

// Follows one driver record through two simulators: the first pass reads it, the pass after the
// crash saves it to a file, and passes on the second simulator write it back and remove the file.
TEST(LinuxSimulatorBackendTest, ReaderKeepsTheDriverRecordAcrossASimulatorCrash) {
  OnlyOurSimulator processes;
  testing::ReaderRig rig;
  rig.writeJobFile("6");
  SimulatorReader& reader = rig.makeReader(processes);
  const std::string record = "5 70000 2 3 4 5 6 7 8 9.5 10 11 12 13 14.25";
  const std::string recordShown = "5,70000,2,3,4,5,6,7,8,9.5,10,11,12,13,14.25";

  auto first = std::make_unique<testing::SimulatorStandInChild>(kStandIn);
  ASSERT_EQ(first->command("record " + record), "ok");
  ASSERT_EQ(first->command("position 9 1.5 -2.5"), "ok");
  // Two settings that differ in what a pass does to them: pinnedOn1 is put back to 1, while
  // collision2 keeps its 2.
  ASSERT_EQ(first->command("option pinnedOn1 0"), "ok");
  ASSERT_EQ(first->command("option collision2 2"), "ok");
  processes.setSimulator(static_cast<SimulatorProcessId>(first->pid()));
  reader.runPass();

  ASSERT_TRUE(reader.attached());
  EXPECT_NE(reader.seen(), SimulatorReader::Seen::notFound);
  EXPECT_EQ(reader.getTile(), 9);
  EXPECT_EQ(reader.getPositionY(), -2.5);
  EXPECT_EQ(reader.getRecordValue(1), RecordValue{std::int32_t{70000}});
  EXPECT_EQ(reader.getRecordValue(14), RecordValue{14.25f});
  const std::string shown = " " + first->command("show");
  EXPECT_EQ(valueOf(shown, "pinnedOn1"), "1");
  EXPECT_EQ(valueOf(shown, "collision2"), "2");

  first->crash();
  // The crash is noticed only by a pass. It detaches the reader and leaves the record in the save
  // file, the sole copy once the process is gone.
  reader.runPass();
  EXPECT_FALSE(reader.attached());
  EXPECT_EQ(reader.seen(), SimulatorReader::Seen::notFound);
  EXPECT_TRUE(rig.folder.exists(exchange::kDriverRecordSaveFile));
  first.reset();

  testing::SimulatorStandInChild second(kStandIn);
  processes.setSimulator(static_cast<SimulatorProcessId>(second.pid()));
  reader.runPass();
  // The pass before this attaches to the new simulator; the record is written back only by a pass
  // after the wait. The rig's sleeper moves time on, so the test does not really wait.
  rig.sleeper->advance(DriverRecordKeeper::kRestoreWait);
  reader.runPass();
  EXPECT_EQ(valueOf(" " + second.command("show"), "record"), recordShown);
  EXPECT_FALSE(rig.folder.exists(exchange::kDriverRecordSaveFile));
}

// Sets up several reasons to write, namely a saved record, a hold command and a cleared pinnedOn1,
// and checks that none of them reaches a simulator of another build.
TEST(LinuxSimulatorBackendTest, ReaderNeverWritesIntoAnotherBuild) {
  OnlyOurSimulator processes;
  testing::ReaderRig rig;
  rig.writeJobFile("6");
  rig.folder.write(
      exchange::kDriverRecordSaveFile,
      "5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9.5\r\n10\r\n11\r\n12\r\n13\r\n14.5\r\n\r\n");
  rig.controls.holdCommand = JobControls::kHoldSet;
  SimulatorReader& reader = rig.makeReader(processes);
  testing::SimulatorStandInChild simulator(kOtherBuildStandIn);
  ASSERT_EQ(simulator.command("option pinnedOn1 0"), "ok");
  processes.setSimulator(static_cast<SimulatorProcessId>(simulator.pid()));
  // Three passes with the restore wait after each, so a restore would have come due if the build
  // allowed it.
  for (int pass = 0; pass < 3; ++pass) {
    reader.runPass();
    rig.sleeper->advance(DriverRecordKeeper::kRestoreWait);
  }

  ASSERT_TRUE(reader.attached());
  // Being attached is not enough to write: the reader stays attached and reports the other build.
  EXPECT_EQ(reader.seen(), SimulatorReader::Seen::otherBuild);
  const std::string shown = " " + simulator.command("show");
  EXPECT_EQ(valueOf(shown, "pinnedOn1"), "0");
  EXPECT_EQ(valueOf(shown, "hold"), "0");
  EXPECT_EQ(valueOf(shown, "record"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // One message for three passes: the driver is not told again at each of them.
  EXPECT_EQ(rig.ui.messages(), std::vector<std::string>{"unsupported"});
  // The record was not restored, so its file must stay for a supported simulator.
  EXPECT_TRUE(rig.folder.exists(exchange::kDriverRecordSaveFile));
}

}  // namespace
}  // namespace kandrel
