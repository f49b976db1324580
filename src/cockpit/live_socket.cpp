#include "cockpit/live_socket.h"

#include <nlohmann/json.hpp>

#include "cockpit/live_hub.h"
#include "store/command_table.h"

namespace kandrel {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using nlohmann::json;

// Pushes a browser has not taken yet; a phone on a weak link falls this far behind only when it is
// gone, and its queue must not grow without end.
constexpr std::size_t kMaxQueuedMessages = 64;

std::shared_ptr<const std::string> messageOf(const json& value) {
  return std::make_shared<const std::string>(
      value.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace

LiveSocket::LiveSocket(beast::tcp_stream stream, CockpitShared& shared, LiveHub& hub,
                       LiveAccess access)
    : socket_(std::move(stream)),
      shared_(shared),
      hub_(hub),
      access_(std::move(access)),
      slot_(shared, access_.token, access_.address) {}

void LiveSocket::open(const CockpitRequest& upgrade, std::string_view host) {
  beast::get_lowest_layer(socket_).expires_never();
  websocket::stream_base::timeout timeouts =
      websocket::stream_base::timeout::suggested(beast::role_type::server);
  timeouts.idle_timeout = shared_.limits.liveIdleTime;
  timeouts.keep_alive_pings = true;
  socket_.set_option(timeouts);
  socket_.read_message_max(shared_.limits.messageBytes);
  // Beast answers a bad handshake itself (400 without a key, 426 for another version): those
  // answers carry the page's headers, too. A browser that offered protocols drops a socket whose
  // answer names none of them.
  socket_.set_option(websocket::stream_base::decorator(
      [host = std::string(host),
       named = offersLiveProtocol(upgrade)](websocket::response_type& response) {
        addSecurityHeaders(response, host);
        if (named) response.set(http::field::sec_websocket_protocol, std::string(kLiveProtocol));
      }));
  socket_.async_accept(upgrade, [self = shared_from_this()](const beast::error_code& error) {
    if (error) return;
    self->hub_.join(self);
    self->readNext();
  });
}

void LiveSocket::readNext() {
  socket_.async_read(incoming_,
                     [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                       // Closed, timed out or a message above the limit: Beast has ended the
                       // connection.
                       if (error) return;
                       const auto data = self->incoming_.cdata();
                       self->handleMessage({static_cast<const char*>(data.data()), data.size()});
                       self->incoming_.consume(self->incoming_.size());
                       self->readNext();
                     });
}

void LiveSocket::handleMessage(std::string_view text) {
  if (!access_.takesCommands) {
    send(messageOf({{"error", "this socket takes no commands"}}));
    return;
  }
  const json message = json::parse(text, nullptr, false);
  if (!message.is_object() || !message.contains("command") || !message["command"].is_string()) {
    send(messageOf({{"error", "expected {\"command\": \"<name>\"}"}}));
    return;
  }
  const std::string name = message["command"].get<std::string>();
  const std::optional<FlagId> flag = commandFlagOf(name);
  if (!flag) {
    send(messageOf({{"error", "unknown command"}, {"command", name}}));
    return;
  }
  shared_.context.store.set(*flag, true);
  send(messageOf({{"done", name}}));
}

void LiveSocket::send(std::shared_ptr<const std::string> message) {
  if (closed_) return;
  if (outgoing_.size() >= kMaxQueuedMessages) return close();
  outgoing_.push_back(std::move(message));
  if (outgoing_.size() == 1) writeNext();
}

void LiveSocket::writeNext() {
  socket_.text(true);
  socket_.async_write(boost::asio::buffer(*outgoing_.front()),
                      [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                        if (error) return self->close();
                        if (self->closed_) return;
                        self->outgoing_.pop_front();
                        if (!self->outgoing_.empty()) self->writeNext();
                      });
}

void LiveSocket::close() {
  if (closed_) return;
  closed_ = true;
  // Abrupt on purpose: the browser reconnects and learns from the server whether it is paired.
  cut();
}

void LiveSocket::giveWay() {
  if (closed_) return;
  closed_ = true;
  // Beast holds the close back until a write under way is done.
  socket_.async_close(websocket::close_reason(static_cast<websocket::close_code>(kGaveWayCloseCode),
                                              "too many pages open"),
                      [self = shared_from_this()](const beast::error_code&) { self->cut(); });
}

void LiveSocket::cut() {
  beast::error_code ignored;
  beast::get_lowest_layer(socket_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both,
                                                     ignored);
  beast::get_lowest_layer(socket_).close();
}

}  // namespace kandrel
