/*
 * Checks writing a list of lines to a file as one whole step, and splitting bytes back into lines.
 * The writing tests each use a fresh folder and count its entries at the end, so a temporary left
 * beside the target shows up as one entry too many. The splitting test passes byte strings
 * straight in and needs no file.
 */
#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "common/plain_lines.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

using Lines = std::vector<std::string>;

TEST(WriteLinesAtomicallyTest, EndsEveryLineWithCrLf) {
  testing::TempFolder folder;
  writeLinesAtomically(folder.file("a.cfg"), {"one", "", "three"});
  EXPECT_EQ(folder.read("a.cfg"), "one\r\n\r\nthree\r\n");
  // An empty list replaces the three lines with a file of no bytes, not with one empty line.
  writeLinesAtomically(folder.file("a.cfg"), {});
  EXPECT_TRUE(folder.exists("a.cfg"));
  EXPECT_EQ(folder.read("a.cfg"), "");
  writeMarkerFile(folder.file("marker"));
  EXPECT_EQ(folder.read("marker"), "");
  EXPECT_EQ(folder.entryCount(), 2U);
}

TEST(WriteLinesAtomicallyTest, FailureThrowsAndLeavesNothingBehind) {
  testing::TempFolder folder;
  EXPECT_THROW(writeLinesAtomically(folder.file("missing/a.cfg"), {"x"}), std::system_error);
  // The target is a folder: the temporary is written, the replacement fails and is cleaned up.
  std::filesystem::create_directory(folder.file("busy"));
  folder.write("busy/inside", "kept");
  EXPECT_THROW(writeLinesAtomically(folder.file("busy"), {"x"}), std::system_error);
  EXPECT_EQ(folder.read("busy/inside"), "kept");
  EXPECT_EQ(folder.entryCount(), 1U);
}

TEST(WriteLinesAtomicallyTest, AReaderHoldingTheOldFileKeepsItWhole) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.file("held.cfg");
  writeLinesAtomically(file, {"old", "content"});
  std::ifstream held(file, std::ios::binary);
  ASSERT_TRUE(held);

  // Where an open file cannot be replaced (Windows), the write fails whole and the file stays.
  bool replaced = true;
  try {
    writeLinesAtomically(file, {"new"});
  } catch (const std::system_error&) {
    replaced = false;
  }

  // 64 bytes are more than the 14 of the old content, so the read ends early and gcount() says how
  // many bytes to keep.
  std::string heldBytes(64, '\0');
  held.read(heldBytes.data(), static_cast<std::streamsize>(heldBytes.size()));
  heldBytes.resize(static_cast<std::size_t>(held.gcount()));
  EXPECT_EQ(heldBytes, "old\r\ncontent\r\n");
  held.close();
  EXPECT_EQ(folder.read("held.cfg"), replaced ? "new\r\n" : "old\r\ncontent\r\n");
  EXPECT_EQ(folder.entryCount(), 1U);
}

// CR followed by LF is one line end, but LF followed by CR is two, so "a\n\rb" has an empty line
// in the middle. A line end at the very end starts no further line.
TEST(SplitPlainLinesTest, EndsLinesAtCrLfLfOrCr) {
  const struct {
    std::string bytes;
    Lines expected;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"x\xE4y\r\n", {"x\xE4y"}},  // bytes as they are
      {std::string("a\0b", 3), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitPlainLines(c.bytes), c.expected) << c.bytes;
}

TEST(ReadPlainLinesTest, GivesNothingForAMissingFile) {
  testing::TempFolder folder;
  folder.write("f", "1\r\n2");
  EXPECT_EQ(readPlainLines(folder.file("f")), (Lines{"1", "2"}));
  EXPECT_EQ(readPlainLines(folder.file("missing")), std::nullopt);
}

}  // namespace
}  // namespace kandrel
