#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "platform/socket_wait.h"
#include "server/line_exchange.h"

namespace kandrel {

class ConnectionRegistry;

// How long a connection may go without sending a line.
using IdleLimit = std::chrono::steady_clock::duration;

// How a service's threads share the processor with the others.
enum class ServiceThread { normal, yieldsToThePlugin };

struct ConnectionSettings {
  // A connection that sends no line for this long is closed; none: it may stay silent for good.
  std::optional<IdleLimit> idleLimit;
  std::string threadName;  // the connection's thread is named as its server
  ServiceThread thread = ServiceThread::normal;
};

// One accepted connection on a thread of its own: reads a line, lets its exchange answer, sends the
// answer with CR LF, and goes on until the peer leaves, the exchange asks to close, a line outgrows
// the limit or looks like a web request (see looksLikeWebRequest), the peer stays silent past its
// idle limit or the listener closes it. Its thread waits on the socket alone (platform::SocketWait)
// and reads and sends at once, without asynchronous operations: under Wine a line then costs three
// round trips to Wine's server (the wait, one receive, one send). The registry hears of it on its
// executor's thread, which it keeps running until the connection has ended.
class LineConnection : public std::enable_shared_from_this<LineConnection> {
 public:
  LineConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<LineExchange> exchange,
                 ConnectionRegistry& registry, ConnectionSettings settings = {});
  ~LineConnection();
  LineConnection(const LineConnection&) = delete;
  LineConnection& operator=(const LineConnection&) = delete;

  // Starts the connection's thread. Throws std::system_error when the system refuses a thread or
  // the wait; the connection is then closed.
  void start();
  // From any thread: ends the connection.
  void close();

 private:
  enum class Read { line, more, end };

  void run();
  // Handles every whole line read so far; `more` when the next one needs more bytes.
  Read handleLines();
  // False ends the connection.
  bool handleLine(std::size_t lengthWithLf);
  bool sendReply();
  bool finishExchange();
  // Waits for bytes and reads what came; false ends the connection.
  bool readMore();
  // Tells the registry on the io_context's thread.
  template <typename Tell>
  void tellRegistry(Tell tell);

  boost::asio::ip::tcp::socket socket_;
  std::shared_ptr<LineExchange> exchange_;
  ConnectionRegistry& registry_;
  const ConnectionSettings settings_;
  // Keeps the io_context running while the thread may still tell the registry.
  boost::asio::executor_work_guard<boost::asio::any_io_executor> listenerRuns_;
  std::optional<platform::SocketWait> wait_;
  std::thread thread_;
  // Set once a wait to write may have taken the notice of bytes (see platform::SocketWait).
  bool mayHaveBytes_ = false;
  std::chrono::steady_clock::time_point lastLine_;
  std::string buffer_;        // bytes read and not yet handled
  std::size_t searched_ = 0;  // bytes at the start of buffer_ known to hold no line feed
  std::string line_;          // the line being answered
  std::string reply_;         // the reply being sent, with its line end
};

// Who keeps the open connections: told when one ends, always on the thread of its executor.
class ConnectionRegistry {
 public:
  // Runs what the registry hears of its connections; keeps running while one lives.
  virtual boost::asio::any_io_executor executor() = 0;
  virtual void forget(LineConnection& connection) = 0;
  // The connection is being closed because its peer stayed silent past the idle limit.
  virtual void timedOut(LineConnection& connection) = 0;
  // The connection is being closed for what its peer sent (`why`: never the line's text).
  virtual void refusedLine(LineConnection& connection, std::string_view why) = 0;

 protected:
  ~ConnectionRegistry() = default;
};

}  // namespace kandrel
