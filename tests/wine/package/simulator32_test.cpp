// kandrel.exe from the zip against the simulator as it really is: a 32-bit program. The 32-bit
// build of the Windows stand-in runs under Debian's 32-bit Wine in the same prefix and server as
// the 64-bit kandrel.exe, which reaches it through WoW64: found, its build confirmed, a ruled job's
// bytes written, the driver record saved when it ends and restored into the next one.
//
// What Wine cannot show here: Wine 8.0 answers EnumProcessModulesEx with the same list whatever
// module filter it is given (LIST_MODULES_DEFAULT, _32BIT, _64BIT, _ALL): for a WoW64 process,
// the 32-bit modules, the executable first. So a Kandrel that asked for the default or the 64-bit
// list would pass too, while on Windows that list holds only WoW64's own 64-bit modules; that
// Kandrel asks for the 32-bit list is seen only in its code (platform/win32/main_module.cpp).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/eventually.h"
#include "e2e/kandrel_ports.h"
#include "package_test_support.h"
#include "wine/linux/stand_in_under_wine.h"

extern char** environ;

namespace kandrel::e2e {
namespace {

namespace fs = std::filesystem;
using testing::StandInUnderWine;

// Why 32-bit Windows programs cannot run on this machine, or "" when they can. A kernel built
// without 32-bit support refuses to start Wine's 32-bit loader; that is the one reason to skip.
// A missing loader is a machine without scripts/install-deps.sh and fails the test.
std::string whyNo32BitPrograms() {
  const std::string loader = KANDREL_WINE32;
  if (!fs::exists(loader))
    throw std::runtime_error("no 32-bit Wine at " + loader + ": run scripts/install-deps.sh");
  std::vector<char*> argv{const_cast<char*>(loader.c_str()), const_cast<char*>("--version"),
                          nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t process = -1;
  const int spawned =
      posix_spawn(&process, loader.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == ENOEXEC)
    return "this kernel cannot start 32-bit programs (" + loader + ": " + std::strerror(spawned) +
           ")";
  if (spawned != 0)
    throw std::runtime_error("cannot start " + loader + ": " + std::strerror(spawned));
  int status = 0;
  waitpid(process, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(loader + " --version failed");
  return "";
}

// Whether the Windows program is a 32-bit one: its PE header names the i386 machine.
bool isA32BitProgram(const std::string& program) {
  std::ifstream file(program, std::ios::binary);
  std::uint32_t headerAt = 0;
  file.seekg(0x3C);
  file.read(reinterpret_cast<char*>(&headerAt), sizeof headerAt);
  char signature[6] = {};
  file.seekg(headerAt);
  file.read(signature, sizeof signature);
  return file && std::memcmp(signature, "PE\0\0\x4c\x01", sizeof signature) == 0;
}

// Record value i is 3 + i, so a tour has been completed; the two floating-point values (9 and
// 14) get a quarter on top.
std::string recordValueText(int index) {
  return std::to_string(3 + index) + (index == 9 || index == 14 ? ".25" : "");
}
constexpr int kRecordValues = 15;

std::unique_ptr<StandInUnderWine> start32BitStandIn() {
  return std::make_unique<StandInUnderWine>(std::vector<std::string>{},
                                            KANDREL_STAND_IN_PROGRAM_32);
}

class ThirtyTwoBitSimulator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      skipReason_ = whyNo32BitPrograms();
      if (!skipReason_.empty()) return;
      requireFreePorts();
      folder_ = std::make_unique<ProgramFolder>();
      prepareJob(*folder_);
      unpackZip(*folder_);
      standIn_ = start32BitStandIn();
      for (int index = 0; index < kRecordValues; ++index) {
        const std::string command =
            "record " + std::to_string(index) + " " + recordValueText(index);
        if (standIn_->ask(command) != "ok")
          throw std::runtime_error("the stand-in refused " + command);
      }
      // The pinned option bytes the other way round than a ruled job wants them, and the byte at
      // the end of the two-pointer chain set, so that only Kandrel's writes can set them right.
      for (const char* command :
           {"byte 462802 0", "byte 462803 0", "byte 462819 1", "byte 4741DC 1"}) {
        if (standIn_->ask(command) != "ok")
          throw std::runtime_error(std::string("the stand-in refused ") + command);
      }
      if (standIn_->ask("get cleared") != "1")
        throw std::runtime_error("the cleared byte is not where the chain leads");
      kandrel_ = startKandrel(*folder_);
    } catch (const std::exception& error) {
      setupError_ = error.what();
    }
  }

  static void TearDownTestSuite() {
    if (kandrel_) endKandrel(folder_->path(), *kandrel_);
    kandrel_.reset();
    standIn_.reset();
    folder_.reset();
  }

  void SetUp() override {
    if (!setupError_.empty()) GTEST_FAIL() << setupError_;
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
  }

  void TearDown() override {
    if (HasFailure() && kandrel_) {
      std::cerr << "--- kandrel.exe\n" << kandrel_->output() << "--- kandrel.log\n";
      std::cerr << fileContent(folder_->path() / "kandrel.log");
    }
  }

  static bool logSays(const std::string& text) { return logHas(folder_->path(), text); }

  static inline std::string skipReason_;
  static inline std::string setupError_;
  static inline std::unique_ptr<ProgramFolder> folder_;
  static inline std::unique_ptr<StandInUnderWine> standIn_;
  static inline std::unique_ptr<ChildProcess> kandrel_;
};

TEST_F(ThirtyTwoBitSimulator, IsFoundAndItsBuildConfirmedThroughWow64) {
  EXPECT_TRUE(isA32BitProgram(KANDREL_STAND_IN_PROGRAM_32)) << KANDREL_STAND_IN_PROGRAM_32;
  ASSERT_TRUE(eventually(
      kStartBound, [] { return logSays("simulator build 2.3.004 confirmed"); }, 200ms))
      << fileContent(folder_->path() / "kandrel.log");
  EXPECT_TRUE(logSays("simulator found (process "));
}

TEST_F(ThirtyTwoBitSimulator, RuledJobsOptionBytesAndTheClearedByteAreWritten) {
  for (const char* expected : {"462802 1", "462803 1", "462819 0"}) {
    const std::string offset = std::string(expected).substr(0, 6);
    std::string shown;
    EXPECT_TRUE(eventually(30s, [&] {
      shown = offset + " " + standIn_->ask("get byte " + offset);
      return shown == expected;
    })) << shown;
  }
  EXPECT_TRUE(eventually(30s, [] { return standIn_->ask("get cleared") == "0"; }));
}

TEST_F(ThirtyTwoBitSimulator, RecordIsSavedAtItsEndAndRestoredIntoTheNextOne) {
  ASSERT_EQ(standIn_->ask("quit"), "ok");
  ASSERT_TRUE(standIn_->waitForExit(10s));
  ASSERT_TRUE(eventually(30s, [] {
    return logSays("driver record saved to savePlugin.cfg (3 completed tours)");
  })) << fileContent(folder_->path() / "kandrel.log");
  EXPECT_TRUE(folder_->has("savePlugin.cfg"));

  standIn_ = start32BitStandIn();
  ASSERT_EQ(standIn_->ask("get record 0"), "0");
  // The restore waits 30 s after the simulator is found, for it to build its record object.
  ASSERT_TRUE(eventually(
      90s, [] { return logSays("driver record restored from savePlugin.cfg"); }, 500ms))
      << fileContent(folder_->path() / "kandrel.log");
  for (int index = 0; index < kRecordValues; ++index)
    EXPECT_EQ(standIn_->ask("get record " + std::to_string(index)), recordValueText(index))
        << index;
  EXPECT_FALSE(folder_->has("savePlugin.cfg"));
}

}  // namespace
}  // namespace kandrel::e2e
