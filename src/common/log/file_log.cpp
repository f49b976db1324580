#include "common/log/file_log.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/file_replace.h"
#include "platform/thread_name.h"

namespace kandrel {

namespace {

using Clock = std::chrono::system_clock;

// "2026-12-15 10:29:20.123" in local time. Only the writer thread calls it, so std::localtime's
// shared result is never raced.
std::string timestamp(Clock::time_point time) {
  const std::time_t seconds = Clock::to_time_t(time);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  const std::tm* local = std::localtime(&seconds);
  if (!local) return "0000-00-00 00:00:00.000";
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
  std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
  return text;
}

}  // namespace

// writer_ is declared last in the class, so every other member exists before the thread starts.
FileLog::FileLog(std::filesystem::path file, std::uintmax_t capBytes)
    : file_(std::move(file)), capBytes_(capBytes), writer_([this] { writeLoop(); }) {}

FileLog::~FileLog() {
  {
    const std::scoped_lock guard(lock_);
    for (std::string& line : folder_.finish()) queue(std::move(line));
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void FileLog::note(std::string_view event) {
  std::string line = oneLogLine(event);
  {
    const std::scoped_lock guard(lock_);
    for (std::string& due : folder_.fold(std::move(line), LineFolder::Clock::now())) {
      queue(std::move(due));
    }
  }
  wake_.notify_one();
}

void FileLog::queue(std::string line) {
  ++notedCount_;
  if (waiting_.size() >= kMaxWaiting) {
    ++dropped_;
  } else {
    waiting_.push_back({Clock::now(), std::move(line)});
  }
}

void FileLog::flush() {
  std::unique_lock guard(lock_);
  const std::uint64_t target = notedCount_;
  written_.wait(guard, [&] { return writtenCount_ >= target; });
}

void FileLog::writeLoop() {
  platform::nameCurrentThread("log writer");
  std::vector<Entry> batch;
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [&] { return !waiting_.empty() || dropped_ > 0 || stopping_; });
    batch.swap(waiting_);
    const std::size_t dropped = std::exchange(dropped_, 0);
    const bool stop = stopping_;
    guard.unlock();
    writeBatch(batch, dropped);
    const std::size_t count = batch.size() + dropped;
    batch.clear();
    guard.lock();
    writtenCount_ += count;
    written_.notify_all();
    if (stop && waiting_.empty() && dropped_ == 0) return;
  }
}

void FileLog::writeBatch(const std::vector<Entry>& batch, std::size_t dropped) {
  // The lines are lost when the file cannot be opened, but writeLoop still counts them as written.
  if (!ensureOpen()) return;
  if (dropped > 0) {
    writeLine(timestamp(Clock::now()) + "  " + std::to_string(dropped) +
              " events dropped: the log could not keep up");
  }
  for (const Entry& entry : batch) writeLine(timestamp(entry.time) + "  " + entry.text);
  out_.flush();
}

void FileLog::writeLine(const std::string& line) {
  const std::uintmax_t lineBytes = line.size() + 2;
  // An empty file takes a line of any length. With a cap of 100 and 90 bytes written, a 9-byte
  // line needs 11 with its CR LF, so the file is rotated first.
  if (size_ > 0 && size_ + lineBytes > capBytes_) rotate();
  if (!out_.is_open()) return;
  out_ << line << "\r\n";
  size_ += lineBytes;
}

bool FileLog::ensureOpen() {
  if (out_.is_open()) return true;
  out_.clear();
  out_.open(file_, std::ios::binary | std::ios::app);
  if (!out_.is_open()) return false;
  std::error_code error;
  // Append mode keeps what an earlier run wrote, so the count starts from the existing size.
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  size_ = error ? 0 : size;
  return true;
}

void FileLog::rotate() {
  out_.close();
  std::filesystem::path older = file_;
  older += ".1";
  // When the rename fails, the file goes on growing past the cap rather than losing lines.
  (void)platform::replaceFile(file_, older);
  // Opens a fresh file after the rename, or the old one with its full size when the rename failed.
  ensureOpen();
}

}  // namespace kandrel
