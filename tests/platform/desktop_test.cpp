#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace kandrel::platform {
namespace {

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first in PATH that records its arguments, one per line.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    folder_.write("xdg-open",
                  "#!/bin/sh\n"
                  "out=\"$(dirname \"$0\")/arguments\"\n"
                  "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
    fs::permissions(folder_.file("xdg-open"), fs::perms::owner_all);
    ::setenv("PATH", (folder_.path().string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

  // The stand-in runs detached; give it a few seconds at most.
  std::string recordedArguments() const {
    for (int attempt = 0; attempt < 500 && !folder_.exists("arguments"); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return folder_.read("arguments");
  }

  testing::TempFolder folder_;
  std::string oldPath_;
};

TEST_F(DesktopTest, PassesThePathAsOneArgumentWithoutAShell) {
  // A shell would run the command in the folder the program runs in: make that the test's folder,
  // where the test looks for what the command leaves.
  const fs::path oldFolder = fs::current_path();
  fs::current_path(folder_.path());
  const std::string name = "Dienst plan; $(touch pwned) `touch pwned2` &.pdf";
  folder_.write(name, "%PDF");
  makeSystemDesktop()->openDocument(folder_.file(name), 0);
  const std::string arguments = recordedArguments();
  fs::current_path(oldFolder);

  EXPECT_EQ(arguments, "1\n" + folder_.file(name).string() + "\n");
  EXPECT_FALSE(folder_.exists("pwned"));
  EXPECT_FALSE(folder_.exists("pwned2"));
}

TEST_F(DesktopTest, ARelativeNameIsMadeAbsoluteSoItCannotPassForAnOption) {
  const fs::path oldFolder = fs::current_path();
  fs::current_path(folder_.path());
  folder_.write("-x.pdf", "%PDF");
  makeSystemDesktop()->openDocument("-x.pdf", 0);
  fs::current_path(oldFolder);

  EXPECT_EQ(recordedArguments(), "1\n" + folder_.file("-x.pdf").string() + "\n");
}

}  // namespace
}  // namespace kandrel::platform
