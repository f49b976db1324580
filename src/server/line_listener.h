#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/line_connection.h"
#include "server/line_exchange.h"

namespace kandrel {

struct ListenerSettings {
  boost::asio::ip::address address;
  std::uint16_t port = 0;                     // 0: any free port
  std::optional<std::size_t> maxConnections;  // a connection beyond it is closed unserved
  int backlog = boost::asio::socket_base::max_listen_connections;
  // A connection that sends no line for this long is closed; none: it may stay silent for good.
  std::optional<IdleLimit> idleLimit;
};

// Gives each new connection its exchange.
using ExchangeFactory = std::function<std::shared_ptr<LineExchange>()>;

// A TCP listener whose connections speak lines. Binds in its constructor; everything after that
// runs on the thread that runs its io_context.
class LineListener final : public ConnectionRegistry {
 public:
  // Throws boost::system::system_error or std::system_error when the address cannot be claimed or
  // bound (another socket listens on it, say).
  LineListener(boost::asio::io_context& io, const ListenerSettings& settings,
               ExchangeFactory makeExchange);
  LineListener(const LineListener&) = delete;
  LineListener& operator=(const LineListener&) = delete;

  std::uint16_t port() const { return port_; }

  void startAccepting();
  // Stops listening and ends every open connection.
  void close();

  void forget(LineConnection& connection) override;

 private:
  void accept();
  // After a failed accept (out of file handles, say) the next try waits a little, not to spin.
  void acceptLater();

  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retryTimer_;
  const std::uint16_t port_;
  const std::optional<std::size_t> maxConnections_;
  const std::optional<IdleLimit> idleLimit_;
  const ExchangeFactory makeExchange_;
  std::unordered_set<LineConnection*> open_;
};

}  // namespace kandrel
