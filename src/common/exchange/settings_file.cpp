/*
 * Writes and reads the settings as plain lines: four whole numbers, then check box flags. Reading
 * goes from readSettingsFile to parseSettings, which fills a LoadedSettings line by line and stops
 * at the first line it cannot read. Values read before that line stay set, so the caller gets them
 * together with the outcome and the index of the damaged line. Numbers are clamped to the given
 * ranges on reading but written as they are.
 */
#include "common/exchange/exchange_files.h"

#include <algorithm>

#include "common/atomic_file.h"
#include "common/file_bytes.h"
#include "common/number_text.h"
#include "common/plain_lines.h"

namespace kandrel::exchange {
namespace {

constexpr std::size_t kLeastLinesRead = 5;
constexpr std::string_view kChecked = "-1";
constexpr std::string_view kUnchecked = "0";

// Folds ASCII capitals in the first text only, so the second must already be in small letters.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCaseWord) {
  return std::ranges::equal(text, lowerCaseWord, [](char c, char lower) {
    return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
  });
}

// A check box line: a number (0 unchecked, any other checked) or true/false in any case.
std::optional<bool> parseFlagLine(std::string_view line) {
  if (equalsIgnoringCase(line, "true")) return true;
  if (equalsIgnoringCase(line, "false")) return false;
  // The tolerant parser accepts decimals too: "-1" and "0,5" are checked, "0,0" is not.
  const std::optional<double> number = tryParseFloatTolerant(line);
  if (!number) return std::nullopt;
  return *number != 0.0;
}

}  // namespace

void writeSettingsFile(const std::filesystem::path& programDir, const SettingsValues& values) {
  const auto flag = [](bool checked) { return std::string(checked ? kChecked : kUnchecked); };
  writeLinesAtomically(exchangePath(programDir, kSettingsFile),
                       {std::to_string(values.transparency), std::to_string(values.updateRate),
                        std::to_string(values.horizontalOffset), std::to_string(values.top),
                        flag(values.smallSymbol), flag(values.showDelay), flag(values.showSpeed)});
}

LoadedSettings parseSettings(std::string_view bytes, const SettingsRanges& ranges) {
  const std::vector<std::string> lines = splitPlainLines(bytes);
  LoadedSettings loaded;
  if (lines.size() < kLeastLinesRead) {
    loaded.outcome = LoadedSettings::Outcome::ignored;
    return loaded;
  }
  // Damaged is assumed until the end, so the early returns below need not set it.
  loaded.outcome = LoadedSettings::Outcome::damaged;

  const std::pair<std::optional<std::int32_t>*, const IntRange*> numbers[] = {
      {&loaded.transparency, &ranges.transparency},
      {&loaded.updateRate, &ranges.updateRate},
      {&loaded.horizontalOffset, &ranges.horizontalOffset},
      {&loaded.top, &ranges.top}};
  std::size_t index = 0;
  for (const auto& [target, range] : numbers) {
    // Noted before parsing, so an early return names the failing line, counted from 0.
    loaded.damagedLineIndex = index;
    const std::optional<std::int32_t> number = parseWholeNumber(lines[index++]);
    if (!number) return loaded;
    *target = range->clamp(*number);
  }

  // Line 4 always; lines 5 and 6 only when the file goes on after line 4, and then both.
  std::optional<bool>* const flags[] = {&loaded.smallSymbol, &loaded.showDelay, &loaded.showSpeed};
  // With 5 lines only smallSymbol is read. With 6, the loop wants three flags and ends as damaged
  // at index 6; with 7 or more all three are read and further lines are ignored.
  const std::size_t flagCount = lines.size() > kLeastLinesRead ? 3 : 1;
  for (std::size_t flag = 0; flag < flagCount; ++flag, ++index) {
    loaded.damagedLineIndex = index;
    if (index >= lines.size()) return loaded;
    *flags[flag] = parseFlagLine(lines[index]);
    if (!*flags[flag]) return loaded;
  }
  loaded.outcome = LoadedSettings::Outcome::loaded;
  loaded.damagedLineIndex = 0;
  return loaded;
}

LoadedSettings readSettingsFile(const std::filesystem::path& programDir,
                                const SettingsRanges& ranges) {
  const std::optional<std::string> bytes = readFileBytes(exchangePath(programDir, kSettingsFile));
  if (!bytes) return {};
  return parseSettings(*bytes, ranges);
}

}  // namespace kandrel::exchange
