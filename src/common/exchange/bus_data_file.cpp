#include "common/exchange/exchange_files.h"

#include "common/file_bytes.h"
#include "common/number_text.h"
#include "common/plain_lines.h"

namespace kandrel::exchange {

BusData parseBusData(std::string_view bytes) {
  const std::vector<std::string> lines = splitPlainLines(bytes);
  if (lines.size() < 3) return {};
  const std::optional<double> mass = tryParseFloatTolerant(lines[0]);
  const std::optional<double> length = tryParseFloatTolerant(lines[1]);
  const std::optional<double> width = tryParseFloatTolerant(lines[2]);
  // A line that is no number would make a vehicle without size: all three keep their defaults.
  if (!mass || !length || !width) return {};
  return {*mass, *length, *width};
}

BusData readBusDataFile(const std::filesystem::path& programDir) {
  const std::optional<std::string> bytes = readFileBytes(exchangePath(programDir, kBusDataFile));
  if (!bytes) return {};
  return parseBusData(*bytes);
}

}  // namespace kandrel::exchange
