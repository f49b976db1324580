/*
 * Reads a file in binary chunks and returns its content as one string.
 */
#include "common/file_bytes.h"

#include <fstream>
#include <array>

namespace kandrel {

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::string bytes;
  std::array<char, 16384> chunk{};
  // The last read usually comes up short and fails the stream, yet gcount still holds its bytes,
  // so they must be appended too.
  while (stream.read(chunk.data(), chunk.size()) || stream.gcount() > 0) {
    bytes.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
  }
  if (stream.bad()) return std::nullopt;
  return bytes;
}

}  // namespace kandrel
