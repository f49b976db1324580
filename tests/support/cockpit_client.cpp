/*
 * Plays the cockpit page's side of the conversation for tests, as single HTTP requests and as a
 * lasting WebSocket. Both connect through connectFrom(), which fixes the address the server sees.
 * Reads and WebSocket operations are started asynchronously and driven by runUntil() on the
 * calling thread, so a silent server ends in a timeout, not a hang. A LiveClient must be opened
 * before it sends or reads, and its messages pass through one shared buffer that is emptied after
 * each.
 */
#include "support/cockpit_client.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace kandrel::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;

namespace {

// The address by which a device reaches this computer.
asio::ip::address_v4 cockpitAddressFor(const asio::ip::address_v4& from) {
  // Any loopback source connects to the standard loopback address; any other address serves as
  // both source and destination.
  return from.is_loopback() ? asio::ip::address_v4::loopback() : from;
}

// Connects from the given address to the cockpit.
void connectFrom(tcp::socket& socket, const asio::ip::address_v4& from, std::uint16_t port,
                 beast::error_code& error) {
  // Binding before connecting makes the server see `from` as the peer; port 0 leaves the source
  // port to the system. Each step is skipped after an error, so the first one is what the caller
  // gets.
  socket.open(tcp::v4(), error);
  if (!error) socket.bind({from, 0}, error);
  if (!error) socket.connect({cockpitAddressFor(from), port}, error);
}

// Runs the io_context until the operation's handler has run or the wait is over.
bool runUntil(asio::io_context& io, const bool& done, std::chrono::milliseconds wait) {
  // An io_context that ran out of work stays stopped, and without the restart the next operation's
  // handler would not run.
  io.restart();
  const auto bound = std::chrono::steady_clock::now() + wait;
  while (!done && std::chrono::steady_clock::now() < bound) io.run_one_for(wait);
  return done;
}

}  // namespace

std::string pageHost(std::uint16_t port, const asio::ip::address_v4& from) {
  return cockpitAddressFor(from).to_string() + ":" + std::to_string(port);
}
std::string pageOrigin(std::uint16_t port, const asio::ip::address_v4& from) {
  return "http://" + pageHost(port, from);
}

HttpRequest pageRequest(std::uint16_t port, http::verb method, std::string_view target,
                        std::string body, std::string_view token) {
  HttpRequest request{method, beast::string_view(target.data(), target.size()), 11};
  request.set(http::field::host, pageHost(port));
  request.set(http::field::origin, pageOrigin(port));
  if (!token.empty()) request.set(http::field::authorization, "Bearer " + std::string(token));
  if (method == http::verb::post) request.set(http::field::content_type, "application/json");
  request.body() = std::move(body);
  // Has to follow the body, since it derives Content-Length from it.
  request.prepare_payload();
  return request;
}

std::optional<HttpAnswer> askCockpit(std::uint16_t port, const HttpRequest& request,
                                     const asio::ip::address_v4& from) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(kClientWait);
  beast::error_code error;
  connectFrom(stream.socket(), from, port, error);
  if (error) return std::nullopt;
  http::write(stream, request, error);
  if (error) return std::nullopt;
  beast::flat_buffer buffer;
  HttpAnswer answer;
  bool done = false;
  // Asynchronous because the stream's expiry acts on asynchronous operations only.
  http::async_read(stream, buffer, answer, [&](const beast::error_code& readError, std::size_t) {
    error = readError;
    done = true;
  });
  if (!runUntil(io, done, kClientWait) || error) return std::nullopt;
  return answer;
}

std::optional<HttpAnswer> askCockpit(std::uint16_t port, http::verb method, std::string_view target,
                                     std::string body, std::string_view token) {
  return askCockpit(port, pageRequest(port, method, target, std::move(body), token));
}

void pausePairing(PairingBook& pairing) {
  // Must differ from the real code, even when that is all zeros.
  const std::string wrongCode = pairing.code() == "000000" ? "111111" : "000000";
  for (int wrong = 0; wrong < PairingBook::kWrongCodesPerCode; ++wrong) {
    // The last part of the address runs from 0 to 3, so twenty codes make five from each device.
    pairing.pair("192.0.2." + std::to_string(wrong % 4), wrongCode, PairingBook::Clock::now());
  }
}

std::string pairedToken(std::uint16_t port, std::string_view code) {
  const auto answer =
      askCockpit(port, http::verb::post, "/pair", nlohmann::json{{"code", code}}.dump());
  if (!answer || answer->result() != http::status::ok) return {};
  return tokenOf(*answer);
}

std::string tokenOf(const HttpAnswer& answer) {
  // With exceptions off, invalid JSON gives a discarded value, which is no object and so ends as
  // an empty token. The order of the checks matters: indexing a constant object by a missing key
  // is undefined.
  const auto body = nlohmann::json::parse(answer.body(), nullptr, false);
  return body.is_object() && body.contains("token") && body["token"].is_string()
             ? body["token"].get<std::string>()
             : std::string();
}

LiveClient::LiveClient(std::uint16_t port, const asio::ip::address_v4& from, std::string path)
    : socket_(io_), port_(port), from_(from), path_(std::move(path)) {}

bool LiveClient::open(std::string_view token) { return open(token, pageOrigin(port_, from_)); }

bool LiveClient::open(std::string_view token, std::string_view origin) {
  beast::error_code error;
  connectFrom(beast::get_lowest_layer(socket_).socket(), from_, port_, error);
  if (error) return false;
  // Has to be set before the handshake, whose request it edits. It owns copies of its strings,
  // since the socket keeps it beyond this call. A token "abc" gives "kandrel, kandrel.token.abc".
  socket_.set_option(beast::websocket::stream_base::decorator(
      [protocols =
           token.empty() ? std::string("kandrel") : "kandrel, kandrel.token." + std::string(token),
       origin = std::string(origin)](beast::websocket::request_type& request) {
        request.set(http::field::sec_websocket_protocol, protocols);
        request.set(http::field::origin, origin);
      }));
  bool done = false;
  socket_.async_handshake(accepted_, pageHost(port_, from_), path_,
                          [&](const beast::error_code& handshakeError) {
                            error = handshakeError;
                            done = true;
                          });
  return runUntil(io_, done, kClientWait) && !error;
}

bool LiveClient::send(std::string_view text) {
  beast::error_code error;
  bool done = false;
  socket_.text(true);
  socket_.async_write(asio::buffer(text), [&](const beast::error_code& writeError, std::size_t) {
    error = writeError;
    done = true;
  });
  return runUntil(io_, done, kClientWait) && !error;
}

std::optional<nlohmann::json> LiveClient::next(std::chrono::milliseconds wait) {
  beast::error_code error;
  bool done = false;
  socket_.async_read(buffer_, [&](const beast::error_code& readError, std::size_t) {
    error = readError;
    done = true;
  });
  if (!runUntil(io_, done, wait)) {
    // Nothing came: the pending read is cancelled, so a later wait starts afresh.
    beast::get_lowest_layer(socket_).cancel();
    // The cancelled handler still writes to this call's `error` and `done`, so it has to run
    // before they go out of scope.
    runUntil(io_, done, kClientWait);
    return std::nullopt;
  }
  if (error) return std::nullopt;
  auto message = nlohmann::json::parse(beast::buffers_to_string(buffer_.data()));
  // Reads append to the buffer; left in place, this message would be parsed again in front of the
  // next.
  buffer_.consume(buffer_.size());
  return message;
}

std::optional<std::string> LiveClient::nextValue(std::string_view name,
                                                 std::chrono::milliseconds wait) {
  const auto bound = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < bound) {
    // Each read gets only the time left: if a message without the value takes 2 of 5 seconds, the
    // next read gets 3. Messages passed over are lost to later calls.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        bound - std::chrono::steady_clock::now());
    const auto message = next(left);
    if (!message) return std::nullopt;
    if (message->contains("values") && (*message)["values"].contains(name)) {
      return (*message)["values"][std::string(name)].get<std::string>();
    }
  }
  return std::nullopt;
}

bool LiveClient::closedByServer() { return closeCode().has_value(); }

std::optional<std::uint16_t> LiveClient::closeCode() {
  for (;;) {
    beast::error_code error;
    bool done = false;
    socket_.async_read(buffer_, [&](const beast::error_code& readError, std::size_t) {
      error = readError;
      done = true;
    });
    if (!runUntil(io_, done, kClientWait)) return std::nullopt;
    // Reported once a close frame has arrived, and only then does reason() hold the server's code.
    if (error == beast::websocket::error::closed) return socket_.reason().code;
    // WebSocket reserves 1006 for a connection that ended without a close frame.
    if (error) return std::uint16_t{1006};
    // Messages sent before the close are dropped unread.
    buffer_.consume(buffer_.size());
  }
}

}  // namespace kandrel::testing
