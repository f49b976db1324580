#include "common/exchange/exchange_files.h"

#include <cmath>
#include <limits>

#include "common/atomic_file.h"
#include "common/file_bytes.h"
#include "common/number_text.h"
#include "common/plain_lines.h"

namespace kandrel::exchange {
namespace {

std::optional<double> parseRecordValue(std::size_t index, std::string_view line) {
  if (isFloatRecordValue(index)) {
    const std::optional<double> number = tryParseFloatTolerant(line);
    // A value beyond the float range was never written by us: the line is damaged.
    if (!number || std::abs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<double>(static_cast<float>(*number));
  }
  const std::optional<std::int32_t> number = parseWholeNumber(line);
  if (!number) return std::nullopt;
  return static_cast<double>(*number);
}

}  // namespace

void writeDriverRecordSave(const std::filesystem::path& programDir,
                           const DriverRecordValues& values) {
  std::vector<std::string> lines;
  for (std::size_t index = 0; index < values.size(); ++index) {
    // 15 significant digits are far more than a 32-bit float needs to read back unchanged. Only
    // Kandrel reads this file: "." always, since a user's separator may be any text.
    lines.push_back(isFloatRecordValue(index)
                        ? formatGeneral(static_cast<double>(static_cast<float>(values[index])), ".")
                        : std::to_string(static_cast<std::int64_t>(values[index])));
  }
  lines.emplace_back();
  writeLinesAtomically(exchangePath(programDir, kDriverRecordSaveFile), lines);
}

SavedDriverRecord parseDriverRecordSave(std::string_view bytes) {
  const std::vector<std::string> lines = splitPlainLines(bytes);
  SavedDriverRecord record;
  for (std::size_t index = 0; index < kDriverRecordValueCount && index < lines.size(); ++index) {
    const std::optional<double> value = parseRecordValue(index, lines[index]);
    if (!value) break;
    record.values.push_back(*value);
  }
  return record;
}

std::optional<SavedDriverRecord> readDriverRecordSave(const std::filesystem::path& programDir) {
  const std::optional<std::string> bytes =
      readFileBytes(exchangePath(programDir, kDriverRecordSaveFile));
  if (!bytes) return std::nullopt;
  return parseDriverRecordSave(*bytes);
}

}  // namespace kandrel::exchange
