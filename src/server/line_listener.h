#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "approval/refusal_log.h"
#include "common/log/event_log.h"
#include "server/line_connection.h"
#include "server/line_exchange.h"

namespace kandrel {

// Which peers a listener serves.
class PeerAdmission {
 public:
  // A new connection from `peer`: false closes it at once, unanswered.
  virtual bool admits(const boost::asio::ip::address& peer) = 0;
  // A connection admitted before: false closes it (its device was taken back, say).
  virtual bool stillServes(const boost::asio::ip::address& peer) const = 0;

 protected:
  ~PeerAdmission() = default;
};

struct ListenerSettings {
  boost::asio::ip::address address;
  std::uint16_t port = 0;                     // 0: any free port
  std::optional<std::size_t> maxConnections;  // a connection beyond it is closed unserved
  int backlog = boost::asio::socket_base::max_listen_connections;
  // A connection that sends no line for this long is closed; none: it may stay silent for good.
  std::optional<IdleLimit> idleLimit;
  std::string_view name;         // how the log calls this server, and its threads' name
  bool noteConnections = false;  // each connection opened, ended, timed out or refused is logged
  PeerAdmission* admission = nullptr;  // none: every peer is served
  ServiceThread thread = ServiceThread::normal;
};

// Gives each new connection its exchange.
using ExchangeFactory = std::function<std::shared_ptr<LineExchange>()>;

// A TCP listener whose connections speak lines. Binds in its constructor; everything after that
// runs on the thread that runs its io_context, each connection on a thread of its own.
class LineListener final : public ConnectionRegistry {
 public:
  // Throws boost::system::system_error when the address cannot be claimed or bound (another socket
  // listens on it, say); the log hears of it with its reason (see portFailureOf).
  LineListener(boost::asio::io_context& io, const ListenerSettings& settings,
               ExchangeFactory makeExchange, EventLog& log = noEventLog());
  LineListener(const LineListener&) = delete;
  LineListener& operator=(const LineListener&) = delete;

  std::uint16_t port() const { return port_; }

  void startAccepting();
  // Stops listening and ends every open connection.
  void close();

  // Closes the open connections whose peers the admission no longer serves.
  void closeUnserved();

  boost::asio::any_io_executor executor() override { return acceptor_.get_executor(); }
  void forget(LineConnection& connection) override;
  void timedOut(LineConnection& connection) override;
  void refusedLine(LineConnection& connection, std::string_view why) override;

 private:
  void accept();
  // After a failed accept (out of file handles, say) the next try waits a little, not to spin.
  void acceptLater();
  // `peer` is named on the line: a device on the network gets here only once the driver allowed it.
  void noteConnection(std::string_view what, const boost::asio::ip::address& peer);

  // Owns the connections' sockets and never runs: each connection waits on its own thread, and
  // the listener's thread would otherwise be woken for their bytes, too (on Linux, Asio's reactor
  // watches every socket of its io_context).
  boost::asio::io_context sockets_{1};
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retryTimer_;
  const std::uint16_t port_;
  const std::optional<std::size_t> maxConnections_;
  const ConnectionSettings connections_;
  const ExchangeFactory makeExchange_;
  EventLog& log_;
  const std::string name_;
  const bool noteConnections_;
  PeerAdmission* const admission_;
  // Connections closed for what they sent, or for want of a place: bounded, whatever comes.
  RefusalLog refusals_;
  // Each open connection with its peer's address.
  std::unordered_map<LineConnection*, boost::asio::ip::address> open_;
};

}  // namespace kandrel
