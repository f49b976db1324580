#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kandrel::tools {

// One TCP connection that speaks Kandrel's line format: lines of bytes ended by a line feed (a
// carriage return before it is dropped on reading), written with carriage return and line feed.
class LineConnection {
 public:
  // A reply longer than this is a broken peer, not a line.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  enum class ReadResult { line, timeout, closed, tooLong };

  // Connects to host:port (an IPv4 address or a name). Empty when the connection is refused or
  // fails; error then says why.
  static std::optional<LineConnection> connect(const std::string& host, std::uint16_t port,
                                               std::string& error);

  LineConnection(LineConnection&& other) noexcept;
  LineConnection& operator=(LineConnection&& other) noexcept;
  LineConnection(const LineConnection&) = delete;
  LineConnection& operator=(const LineConnection&) = delete;
  ~LineConnection();

  // Sends line followed by CR LF; false when the peer has gone.
  bool sendLine(std::string_view line);

  // Waits up to timeout for one whole line and puts it, without its line end, into line.
  ReadResult readLine(std::string& line, std::chrono::milliseconds timeout);

 private:
  explicit LineConnection(int socket) : socket_(socket) {}

  int socket_ = -1;
  std::string pending_;  // bytes received after the last whole line
};

}  // namespace kandrel::tools
