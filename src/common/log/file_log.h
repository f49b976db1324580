#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/log/event_log.h"
#include "common/log/line_folder.h"

namespace kandrel {

// The log file, "kandrel.log" beside the program: each event a line with its local time. A
// thread of its own writes; noting only queues the line, so the plugin's thread never waits for
// the disk, and no lock is held while the file is written. At the cap the file becomes
// "kandrel.log.1" (replacing the older one) and a fresh file begins. A log that cannot be written
// (a read-only folder, say) drops its lines: the program runs on without it. Repeated lines are
// folded into a count (see LineFolder), so that a flood leaves the start of the run in the file.
class FileLog final : public EventLog {
 public:
  static constexpr std::string_view kFileName = "kandrel.log";
  static constexpr std::uintmax_t kCapBytes = 1024 * 1024;
  // Lines waiting for the writer beyond this are dropped and counted, so a stuck disk cannot
  // eat the memory; the count is written once the writer gets on.
  static constexpr std::size_t kMaxWaiting = 10000;

  explicit FileLog(std::filesystem::path file, std::uintmax_t capBytes = kCapBytes);
  // Writes every line noted before, then ends the writer.
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  void note(std::string_view event) override;

  // Returns once every line noted before the call is in the file (or dropped).
  void flush() override;

 private:
  struct Entry {
    std::chrono::system_clock::time_point time;
    std::string text;
  };

  // With the lock held.
  void queue(std::string line);
  void writeLoop();
  void writeBatch(const std::vector<Entry>& batch, std::size_t dropped);
  void writeLine(const std::string& line);
  bool ensureOpen();
  void rotate();

  const std::filesystem::path file_;
  const std::uintmax_t capBytes_;

  // Guarded by lock_: the lines waiting for the writer and the counts flush() waits on.
  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::vector<Entry> waiting_;
  LineFolder folder_;
  std::size_t dropped_ = 0;
  std::uint64_t notedCount_ = 0;
  std::uint64_t writtenCount_ = 0;
  bool stopping_ = false;

  // The writer's own.
  std::ofstream out_;
  std::uintmax_t size_ = 0;

  std::thread writer_;
};

}  // namespace kandrel
