#include "common/exchange/exchange_files.h"

#include <algorithm>

#include "common/atomic_file.h"
#include "common/number_text.h"

namespace kandrel::exchange {

std::filesystem::path exchangePath(const std::filesystem::path& programDir, std::string_view name) {
  return programDir / std::filesystem::path(std::string(name));
}

void writeMarker(const std::filesystem::path& programDir, std::string_view name) {
  writeMarkerFile(exchangePath(programDir, name));
}

WholeNumberLine WholeNumberLine::at(const std::vector<std::string>& lines, std::size_t index) {
  if (index >= lines.size()) return {};
  const std::optional<std::int32_t> number = parseWholeNumber(lines[index]);
  if (!number) return {State::invalid, 0};
  return {State::valid, *number};
}

std::int32_t IntRange::clamp(std::int32_t value) const {
  // A range whose ends crossed (a screen smaller than the bar) pulls everything to its lower end.
  return std::max(lowest, std::min(value, highest));
}

}  // namespace kandrel::exchange
