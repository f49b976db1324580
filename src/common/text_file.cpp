/*
 * Reads a file whole, decodes it, and only then splits it, so the CR LF search works on UTF-8
 * whatever the encoding on disk.
 */
#include "common/text_file.h"

#include "common/file_bytes.h"
#include "common/text_decoding.h"

namespace kandrel {

std::vector<std::string> splitAtCrLf(std::string_view text) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = text.find("\r\n");
    // Without a further CR LF, `end` is npos and substr takes all the rest.
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

std::vector<std::string> decodeTextLines(std::string_view bytes) {
  return splitAtCrLf(decodeText(bytes));
}

std::vector<std::string> loadTextLines(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = readFileBytes(file);
  if (!bytes) return {};
  return decodeTextLines(*bytes);
}

}  // namespace kandrel
