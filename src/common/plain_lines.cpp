/*
 * Splits bytes into lines in one forward scan, either from memory or from a file read whole
 * through readFileBytes.
 */
#include "common/plain_lines.h"

#include "common/file_bytes.h"

namespace kandrel {

std::vector<std::string> splitPlainLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    // CR LF is one break, not two: "a\r\n\r\nb" gives "a", an empty line and "b".
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

std::optional<std::vector<std::string>> readPlainLines(const std::filesystem::path& file) {
  std::optional<std::string> bytes = readFileBytes(file);
  if (!bytes) return std::nullopt;
  return splitPlainLines(*bytes);
}

}  // namespace kandrel
