/*
 * Drives FileLog on real files and reads them back to check timestamps, the change to a second
 * file at a size cap, the folding of repeated lines and notes from several threads. The helpers
 * split the bytes into lines and strip the timestamps, so the tests compare event texts. Before
 * reading, a test either ends the log's scope or calls flush(), so that what was noted is in the
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/log/file_log.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream stream(bytes);
  for (std::string line; std::getline(stream, line);) {
    // getline() splits at LF and leaves the CR of a CR LF pair on the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The event of a line, without its timestamp.
std::string eventOf(const std::string& line) {
  static const std::regex kLine(R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})  (.*))");
  std::smatch match;
  // A malformed line comes back marked instead of failing here, so the caller's comparison fails
  // and prints it.
  if (!std::regex_match(line, match, kLine)) return "<no timestamp> " + line;
  return match[2];
}

std::vector<std::string> eventsIn(const testing::TempFolder& folder, std::string_view name) {
  std::vector<std::string> events;
  for (const auto& line : linesOf(folder.read(name))) events.push_back(eventOf(line));
  return events;
}

TEST(FileLogTest, EachEventIsOneTimestampedLineAppendedToAnEarlierRun) {
  testing::TempFolder folder;
  folder.write("kandrel.log", "2026-01-01 00:00:00.000  from the run before\r\n");
  {
    FileLog log(folder.file("kandrel.log"));
    log.note("Kandrel started");
    // CR, LF and tab each become one blank, which is why two blanks follow "Error:" below.
    log.note("message shown: Error:\r\nsecond line\tand a tab");
    log.note(std::string(5000, 'x'));
  }
  const auto events = eventsIn(folder, "kandrel.log");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], "from the run before");
  EXPECT_EQ(events[1], "Kandrel started");
  EXPECT_EQ(events[2], "message shown: Error:  second line and a tab");
  EXPECT_LT(events[3].size(), 2100u);
  EXPECT_TRUE(events[3].ends_with("[...]"));
}

TEST(FileLogTest, AtTheCapTheFileBecomesTheOlderOneAndNoLineIsSplit) {
  testing::TempFolder folder;
  constexpr std::uintmax_t kCap = 1000;
  // This file has to give way when the log reaches its cap and takes over the name.
  folder.write("kandrel.log.1", "an older log\r\n");
  FileLog log(folder.file("kandrel.log"), kCap);
  // A timestamp and two blanks take 25 characters, so thirty lines come to at least 1010 bytes,
  // just past the cap.
  for (int event = 0; event < 30; ++event) log.note("event " + std::to_string(event));
  log.flush();

  const auto older = eventsIn(folder, "kandrel.log.1");
  const auto current = eventsIn(folder, "kandrel.log");
  EXPECT_LE(std::filesystem::file_size(folder.file("kandrel.log.1")), kCap);
  EXPECT_LE(std::filesystem::file_size(folder.file("kandrel.log")), kCap);
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(current.empty());
  EXPECT_NE(older.front(), "an older log");
  // The two files hold the newest events without a gap.
  const int firstKept = std::stoi(older.front().substr(6));
  std::vector<std::string> kept = older;
  kept.insert(kept.end(), current.begin(), current.end());
  for (std::size_t index = 0; index < kept.size(); ++index) {
    EXPECT_EQ(kept[index], "event " + std::to_string(firstKept + static_cast<int>(index)));
  }
  EXPECT_EQ(kept.back(), "event 29");
}

// 75,000 connections in half a minute, each a line or two alike: the start stays in the file,
// the repeats counted.
TEST(FileLogTest, RepeatedLinesAreFoldedSoTheStartOfTheRunStays) {
  testing::TempFolder folder;
  {
    FileLog log(folder.file("kandrel.log"), 64 * 1024);
    log.note("Kandrel started");
    for (int i = 0; i < 75'000; ++i) {
      // The open count runs through 1, 2 and 3 and a disconnect follows each time, so equal lines
      // are never neighbours and folding has to look further back than the last line.
      log.note("plugin feed: connected 127.0.0.1 (" + std::to_string(1 + i % 3) + " open)");
      log.note("plugin feed: disconnected 127.0.0.1 (0 open)");
    }
    log.note("Kandrel ended");
  }
  const auto events = eventsIn(folder, "kandrel.log");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "Kandrel started");
  EXPECT_FALSE(std::filesystem::exists(folder.file("kandrel.log.1")));
  // 75,000 equal lines less the 74,997 counted here leave three outside the count.
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "repeated 74997 more times: plugin feed: disconnected 127.0.0.1 (0 open)"),
            events.end());
  EXPECT_LT(events.size(), 30u);
}

TEST(FileLogTest, ThreeThreadsLoseNothingAndKeepTheirOwnOrder) {
  testing::TempFolder folder;
  constexpr int kThreads = 3;
  constexpr int kEvents = 1000;
  {
    FileLog log(folder.file("kandrel.log"));
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([&log, thread] {
        for (int event = 0; event < kEvents; ++event) {
          log.note("thread " + std::to_string(thread) + " event " + std::to_string(event));
        }
      });
    }
    // The threads use the log by reference, so they must end before its scope does.
    for (auto& thread : threads) thread.join();
  }
  int next[kThreads] = {};
  const auto events = eventsIn(folder, "kandrel.log");
  // Each text has its own thread and event number, so no line is a repeat that could be folded.
  ASSERT_EQ(events.size(), static_cast<std::size_t>(kThreads * kEvents));
  for (const auto& event : events) {
    // The thread's digit follows the seven characters of "thread "; this holds for up to ten
    // threads.
    const int thread = event[7] - '0';
    ASSERT_TRUE(thread >= 0 && thread < kThreads) << event;
    EXPECT_EQ(event, "thread " + std::to_string(thread) + " event " + std::to_string(next[thread]));
    ++next[thread];
  }
}

TEST(FileLogTest, ALogThatCannotBeWrittenDropsItsLinesQuietly) {
  testing::TempFolder folder;
  FileLog log(folder.file("no such folder") / "kandrel.log");
  log.note("lost");
  log.flush();
  EXPECT_FALSE(folder.exists("no such folder"));
}

}  // namespace
}  // namespace kandrel
