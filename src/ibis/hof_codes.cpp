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

// The simulator reads a Hof file saved with LF line ends (a Linux editor, a checkout) too: a file
// without any CR LF comes back from loadTextLines as one line, which is then split at LF.
std::vector<std::string> loadHofLines(const std::filesystem::path& file) {
  std::vector<std::string> lines = loadTextLines(file);
  if (lines.size() != 1) return lines;
  const std::string text = std::move(lines.front());
  lines.clear();
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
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
          .scan = scanHofLines(loadHofLines(*hofFile), destinationRows, tripRows)};
}

}  // namespace kandrel
