#include "common/program_dir.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kandrel {
namespace {

TEST(CanWriteInTest, TriesAFileAndLeavesNothingBehind) {
  testing::TempFolder folder;
  EXPECT_TRUE(canWriteIn(folder.path()));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_FALSE(canWriteIn(folder.path() / "missing"));
  folder.write("a file", "");
  EXPECT_FALSE(canWriteIn(folder.path() / "a file"));
}

}  // namespace
}  // namespace kandrel
