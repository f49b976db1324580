#include "ibis/hof_codes.h"

#include <optional>
#include <string>

#include "common/exchange/exchange_files.h"
#include "common/text_file.h"
#include "common/windows_style_path.h"

namespace kandrel {
namespace {

constexpr std::string_view kHofFolder = "vehicles\\Vomaxo\\";

std::optional<std::filesystem::path> findHofFile(const std::filesystem::path& programDir,
                                                 const std::string& name) {
  if (auto asNamed = findFileNamedWindowsStyle(programDir, name)) return asNamed;
  return findFileNamedWindowsStyle(programDir, std::string(kHofFolder) + name);
}

}  // namespace

HofReadResult readHofCodes(const std::filesystem::path& programDir,
                           std::vector<DestinationCodeRow>& destinationRows,
                           std::vector<TripRow>& tripRows) {
  const std::vector<std::string> jobLines =
      loadTextLines(exchange::exchangePath(programDir, exchange::kJobFile));
  // An empty file comes back as one empty line: it names no Hof file either.
  const bool namesHofFile = !jobLines.empty() && !(jobLines.size() == 1 && jobLines[0].empty());
  if (!namesHofFile) return {};

  destinationRows.clear();
  tripRows.clear();
  const std::optional<std::filesystem::path> hofFile = findHofFile(programDir, jobLines[0]);
  if (!hofFile) return {.listsReplaced = true, .scan = {}};
  return {.listsReplaced = true,
          .scan = scanHofLines(loadTextLines(*hofFile), destinationRows, tripRows)};
}

}  // namespace kandrel
