#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/file_bytes.h"
#include "common/plain_lines.h"
#include "common/temp_folder.h"

namespace kandrel {
namespace {

using Lines = std::vector<std::string>;

TEST(WriteLinesAtomicallyTest, EndsEveryLineWithCrLf) {
  testing::TempFolder folder;
  writeLinesAtomically(folder.file("a.cfg"), {"one", "", "three"});
  EXPECT_EQ(folder.read("a.cfg"), "one\r\n\r\nthree\r\n");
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

TEST(WriteLinesAtomicallyTest, APollingReaderNeverSeesAPartialFile) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.file("poll.cfg");
  const Lines longContent(500, std::string(40, 'L'));
  const Lines shortContent(3, "short");
  const std::string longBytes = [&] {
    std::string bytes;
    for (const std::string& line : longContent) bytes += line + "\r\n";
    return bytes;
  }();
  writeLinesAtomically(file, shortContent);

  std::atomic<bool> writing{true};
  std::atomic<int> partialReads{0};
  std::atomic<int> reads{0};
  std::atomic<int> failedOpens{0};
  std::thread reader([&] {
    while (writing.load()) {
      const std::optional<std::string> bytes = readFileBytes(file);
      ++reads;
      if (!bytes) {
        ++failedOpens;
      } else if (*bytes != longBytes && *bytes != "short\r\nshort\r\nshort\r\n") {
        ++partialReads;
      }
      // A poller, not a lock holder: on Windows an open reader blocks the replacement.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });
  // Where an open file cannot be replaced (Windows), a write may fail while the reader holds
  // the file, and a read may find the file busy while it is replaced: both are whole failures,
  // retried at the next write or poll. Only a read of mixed or cut content is a fault.
  int writes = 0;
  for (int round = 0; round < 60; ++round) {
    try {
      writeLinesAtomically(file, round % 2 == 0 ? longContent : shortContent);
      ++writes;
    } catch (const std::system_error&) {
    }
  }
  writing = false;
  reader.join();
  EXPECT_GT(writes, 0);
  EXPECT_EQ(partialReads.load(), 0)
      << "of " << reads.load() << " reads (" << failedOpens.load() << " found the file busy)";
  EXPECT_EQ(folder.entryCount(), 1U);
}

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
