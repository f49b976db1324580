#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <nlohmann/json.hpp>

#include "cockpit/pairing_book.h"

namespace kandrel::testing {

namespace http = boost::beast::http;
using HttpRequest = http::request<http::string_body>;
using HttpAnswer = http::response<http::string_body>;

inline constexpr std::chrono::seconds kClientWait{5};
// Where a test's device connects from; another loopback address plays another program on this
// computer. A device on the network connects from an address of its own outside the loopback
// (one added to `lo` in a network namespace of the test's own), to that address.
inline const boost::asio::ip::address_v4 kThisDevice = boost::asio::ip::address_v4::loopback();

// "127.0.0.1:<port>" (or the address a device on the network reaches this computer by), the Host
// the page's requests name, and the page's Origin.
std::string pageHost(std::uint16_t port, const boost::asio::ip::address_v4& from = kThisDevice);
std::string pageOrigin(std::uint16_t port, const boost::asio::ip::address_v4& from = kThisDevice);

// A request as the cockpit page sends it: its Host and Origin, the session token in its
// Authorization header when there is one, and a JSON body.
HttpRequest pageRequest(std::uint16_t port, http::verb method, std::string_view target,
                        std::string body = {}, std::string_view token = {});

// One HTTP request over loopback; nothing when the server closed the connection or stayed silent.
std::optional<HttpAnswer> askCockpit(std::uint16_t port, const HttpRequest& request,
                                     const boost::asio::ip::address_v4& from = kThisDevice);
std::optional<HttpAnswer> askCockpit(std::uint16_t port, http::verb method, std::string_view target,
                                     std::string body = {}, std::string_view token = {});

// Twenty wrong codes from four devices, as a hostile one sends them: pairing by code pauses.
void pausePairing(PairingBook& pairing);

// Pairs with the code and gives the session token; empty when refused.
std::string pairedToken(std::uint16_t port, std::string_view code);
// The session token a pairing's answer carries; empty when it carries none.
std::string tokenOf(const HttpAnswer& answer);

// A browser's WebSocket to "/live" (or the overlay's path). Every wait is bounded.
class LiveClient {
 public:
  explicit LiveClient(std::uint16_t port, const boost::asio::ip::address_v4& from = kThisDevice,
                      std::string path = "/live");
  // The upgrade's answer: true when the server took the WebSocket. As the page does, it offers
  // the protocol "kandrel" and, with a token, "kandrel.token.<token>".
  bool open(std::string_view token);
  bool open(std::string_view token, std::string_view origin);
  bool send(std::string_view text);
  // The next message as JSON; nothing when the connection ended or nothing came in time (a wait
  // that runs out leaves the socket unusable, as Beast fails a cancelled read for good).
  std::optional<nlohmann::json> next(std::chrono::milliseconds wait = kClientWait);
  // Messages until one whose "values" hold `name`, and that value; nothing when none came.
  std::optional<std::string> nextValue(std::string_view name,
                                       std::chrono::milliseconds wait = kClientWait);
  // The protocol the server chose for the socket it took.
  std::string acceptedProtocol() const {
    return std::string(accepted_[boost::beast::http::field::sec_websocket_protocol]);
  }
  // True when the server ends the connection within the wait.
  bool closedByServer();
  // The close code the server ended the connection with (1006 when it only cut it); nothing when
  // it stayed open.
  std::optional<std::uint16_t> closeCode();

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  std::uint16_t port_;
  boost::asio::ip::address_v4 from_;
  std::string path_;
  boost::beast::flat_buffer buffer_;
  boost::beast::websocket::response_type accepted_;
};

}  // namespace kandrel::testing
