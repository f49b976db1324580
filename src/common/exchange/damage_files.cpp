/*
 * Turns the damage list of the career application into known names and writes the list of this
 * run; reading drops what it does not know, while writing passes the caller's names on as they
 * are.
 */
#include "common/exchange/exchange_files.h"

#include <algorithm>

#include "common/atomic_file.h"
#include "common/file_bytes.h"
#include "common/plain_lines.h"

namespace kandrel::exchange {

std::vector<std::string> parseDamageNames(std::string_view bytes) {
  std::vector<std::string> names;
  for (std::string& line : splitPlainLines(bytes)) {
    // "LichtLV" is kept and "lichtlv" dropped, as case counts; a name listed twice stays twice.
    if (std::ranges::find(kDamageNames, line) != kDamageNames.end())
      names.push_back(std::move(line));
  }
  return names;
}

std::optional<std::vector<std::string>> readDamagesBeforeFile(
    const std::filesystem::path& programDir) {
  const std::optional<std::string> bytes =
      readFileBytes(exchangePath(programDir, kDamagesBeforeFile));
  if (!bytes) return std::nullopt;
  return parseDamageNames(*bytes);
}

void writeDamagesAfterFile(const std::filesystem::path& programDir,
                           const std::vector<std::string>& damageNames) {
  writeLinesAtomically(exchangePath(programDir, kDamagesAfterFile), damageNames);
}

}  // namespace kandrel::exchange
