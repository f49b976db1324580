#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/line_exchange.h"

namespace kandrel {

class ConnectionRegistry;

// How long a connection may go without sending a line.
using IdleLimit = std::chrono::steady_clock::duration;

// One accepted connection on its listener's thread: reads a line, lets its exchange answer, sends
// the answer with CR LF, and goes on until the peer leaves, the exchange asks to close, a line
// outgrows the limit or looks like a web request (see looksLikeWebRequest), the peer stays silent
// past its idle limit or the listener closes it. Keeps itself alive through its pending operations.
class LineConnection : public std::enable_shared_from_this<LineConnection> {
 public:
  LineConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<LineExchange> exchange,
                 ConnectionRegistry& registry, std::optional<IdleLimit> idleLimit = std::nullopt);
  ~LineConnection();
  LineConnection(const LineConnection&) = delete;
  LineConnection& operator=(const LineConnection&) = delete;

  void start();
  // Ends the connection; its pending operation finishes as cancelled.
  void close();

 private:
  void readLine();
  void handleLine(std::size_t lengthWithLf);
  void sendReply();
  void replyFailed();
  void finishExchange();
  // Wakes at `deadline`: closes the connection if no line came since, else sleeps on.
  void watchIdle(std::chrono::steady_clock::time_point deadline);

  boost::asio::ip::tcp::socket socket_;
  std::shared_ptr<LineExchange> exchange_;
  ConnectionRegistry& registry_;
  const std::optional<IdleLimit> idleLimit_;
  boost::asio::steady_timer idleTimer_;
  std::chrono::steady_clock::time_point lastLine_;
  std::string buffer_;  // bytes read and not yet handled
  std::string line_;    // the line being answered
  std::string reply_;   // the reply being sent, with its line end
};

// Who keeps the open connections: told when one ends.
class ConnectionRegistry {
 public:
  virtual void forget(LineConnection& connection) = 0;
  // The connection is being closed because its peer stayed silent past the idle limit.
  virtual void timedOut(LineConnection& connection) = 0;
  // The connection is being closed for what its peer sent (`why`: never the line's text).
  virtual void refusedLine(LineConnection& connection, std::string_view why) = 0;

 protected:
  ~ConnectionRegistry() = default;
};

}  // namespace kandrel
