#pragma once

#include <cstdint>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>

#include "server/line_listener.h"

namespace kandrel {

// One listening port served on a thread of its own, so that its connections never wait behind
// another port's: the plugin's replies go out however busy the remote devices keep theirs.
class LineService {
 public:
  // Listening when it returns. Throws when the port cannot be claimed or bound; nothing runs then.
  LineService(const ListenerSettings& settings, ExchangeFactory makeExchange,
              EventLog& log = noEventLog());
  ~LineService();
  LineService(const LineService&) = delete;
  LineService& operator=(const LineService&) = delete;

  std::uint16_t port() const { return listener_.port(); }

  // Closes, on the service's thread, the connections whose peers are no longer served; returns at
  // once.
  void closeUnserved();

  // Stops listening, ends every connection and returns once the thread has ended. Safe to call
  // more than once; never from the service's own thread.
  void stop();

 private:
  // Named as the log calls its server.
  void run(ServiceThread thread, const std::string& name);

  boost::asio::io_context io_{1};
  LineListener listener_;
  std::thread thread_;
};

}  // namespace kandrel
