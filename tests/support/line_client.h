#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace kandrel::testing {

// A peer of the servers, on loopback or, given an address of this computer, from that address to
// that address (a device on the network, where a test has one). Every wait is bounded, so a server
// that stays silent fails the test instead of hanging it; a passing test never runs into the bound.
class LineClient {
 public:
  explicit LineClient(std::uint16_t port,
                      const std::optional<boost::asio::ip::address>& from = std::nullopt);

  // Sends the bytes as they are; false when the connection failed.
  bool send(std::string_view bytes);
  bool sendLine(std::string_view line);  // with LF

  // The next line the server sent, without its CR LF (a reply without CR LF fails the test);
  // nullopt when the connection ended or nothing came.
  std::optional<std::string> readReply();

  // sendLine, then readReply.
  std::optional<std::string> ask(std::string_view line);

  // True when the server ended the connection (end of stream or reset) with no more lines.
  bool closedByServer();

 private:
  // Runs the operation just started until its handler has set `done`, for at most the bound; past
  // it the operation is cancelled. True when it was done in time.
  bool runWithinBound(const bool& done);

  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  std::string buffer_;
};

}  // namespace kandrel::testing
