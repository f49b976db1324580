/*
 * Moves small text files between two programs that share a folder: writing goes through a
 * temporary file and a rename, reading takes a file whole, and splitting undoes the line ends.
 */
#include "exchange_files.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kandrel::tools {

void writeLinesAtomically(const std::filesystem::path& file,
                          const std::vector<std::string>& lines) {
  auto temporary = file;
  // The process number keeps two processes writing the same target from sharing a temporary file.
  temporary += ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) out << line << "\r\n";
    // Flushed before the check so that a failed write of buffered data shows; the block then
    // closes the file before it is renamed.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("cannot write " + file.string());
  }
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  // An empty file gives an empty string, not nothing, so callers can tell it from an absent one.
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // CR LF is one line end: "a\r\n\r\nb" gives "a", "" and "b".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace kandrel::tools
