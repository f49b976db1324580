#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "server/line_framing.h"

namespace kandrel::fuzzing {

// The fuzzer's bytes as the lines a connection would read: framed at each LF, one CR before it
// dropped; what follows the last LF never forms a line.
inline std::vector<std::string> linesOf(const std::uint8_t* data, std::size_t size) {
  std::string buffer(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
    lines.push_back(takeLine(buffer, end + 1));
  }
  return lines;
}

}  // namespace kandrel::fuzzing
