#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <nlohmann/json.hpp>

namespace kandrel::testing {

namespace http = boost::beast::http;
using HttpAnswer = http::response<http::string_body>;

inline constexpr std::chrono::seconds kClientWait{5};

// One HTTP request over loopback; nothing when the server closed the connection or stayed silent.
std::optional<HttpAnswer> askCockpit(std::uint16_t port, http::verb method, std::string_view target,
                                     std::string body = {}, std::string_view token = {});

// Pairs with the code and gives the session token of the cookie; empty when refused.
std::string pairedToken(std::uint16_t port, std::string_view code);

// A browser's WebSocket to "/live". Every wait is bounded.
class LiveClient {
 public:
  explicit LiveClient(std::uint16_t port);
  // The upgrade's answer: true when the server took the WebSocket.
  bool open(std::string_view token);
  bool send(std::string_view text);
  // The next message as JSON; nothing when the connection ended or nothing came in time (a wait
  // that runs out leaves the socket unusable, as Beast fails a cancelled read for good).
  std::optional<nlohmann::json> next(std::chrono::milliseconds wait = kClientWait);
  // Messages until one whose "values" hold `name`, and that value; nothing when none came.
  std::optional<std::string> nextValue(std::string_view name,
                                       std::chrono::milliseconds wait = kClientWait);
  // True when the server ends the connection within the wait.
  bool closedByServer();

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  std::uint16_t port_;
  boost::beast::flat_buffer buffer_;
};

}  // namespace kandrel::testing
