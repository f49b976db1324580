#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kandrel {

// Longest line a peer may send on any port, without its line end. A longer one closes that
// connection; what the peer sent before stays as it was handled.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
// Room the read buffer needs for the longest line with its CR LF.
inline constexpr std::size_t kMaxLineBufferBytes = kMaxLineBytes + 2;

inline constexpr std::string_view kLineEnd = "\r\n";

// Takes the first line, `lengthWithLf` bytes up to and including its LF, out of `buffer` and
// returns it without the LF and without one CR right before it. Other bytes stay as they are.
std::string takeLine(std::string& buffer, std::size_t lengthWithLf);

}  // namespace kandrel
