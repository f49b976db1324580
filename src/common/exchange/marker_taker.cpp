/*
 * Turns files that appear in the program folder into one-time events: both take functions ask
 * isNew first and hand the file to consume, which deletes it. When the deletion fails, the name
 * goes into stuck_, and isNew then refuses that file until a later call finds it absent.
 */
#include "common/exchange/marker_taker.h"

#include <system_error>
#include <utility>

#include "common/exchange/exchange_files.h"
#include "common/file_bytes.h"

namespace kandrel::exchange {

MarkerTaker::MarkerTaker(std::filesystem::path programDir, Report reportStuck, Remove remove)
    : programDir_(std::move(programDir)),
      reportStuck_(std::move(reportStuck)),
      remove_(std::move(remove)) {}

bool MarkerTaker::removeFile(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::remove(file, error);
  // A file that is already gone sets no error, so it counts as removed.
  return !error;
}

bool MarkerTaker::take(std::string_view name) {
  const std::filesystem::path file = exchangePath(programDir_, name);
  if (!isNew(name, file)) return false;
  consume(name, file);
  return true;
}

std::optional<std::string> MarkerTaker::takeFile(std::string_view name) {
  const std::filesystem::path file = exchangePath(programDir_, name);
  if (!isNew(name, file)) return std::nullopt;
  std::optional<std::string> bytes = readFileBytes(file);
  // Consumed only after a successful read, so an unreadable file stays in place and out of stuck_.
  if (bytes) consume(name, file);
  return bytes;
}

bool MarkerTaker::isNew(std::string_view name, const std::filesystem::path& file) {
  std::error_code error;
  const bool present = std::filesystem::exists(file, error);
  const auto stuck = stuck_.find(name);
  if (!present && stuck != stuck_.end()) stuck_.erase(stuck);
  return present && stuck == stuck_.end();
}

void MarkerTaker::consume(std::string_view name, const std::filesystem::path& file) {
  if (remove_(file)) return;
  stuck_.emplace(name);
  reportStuck_(file);
}

}  // namespace kandrel::exchange
