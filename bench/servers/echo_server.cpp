/*
 * A background thread accepts one peer and answers it line by line until a read or write fails.
 */
#include "echo_server.h"

#include <string>

#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include "server/line_framing.h"

namespace kandrel::bench {

namespace asio = boost::asio;
using asio::ip::tcp;

// Port 0 lets the system pick a free port, known before the thread starts.
EchoServer::EchoServer()
    : acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      port_(acceptor_.local_endpoint().port()),
      thread_([this] { serveOne(); }) {}

// Blocks until serveOne returns, so the peer must disconnect first.
EchoServer::~EchoServer() { thread_.join(); }

void EchoServer::serveOne() {
  tcp::socket socket(io_);
  acceptor_.accept(socket);
  // Outlives each turn because read_until may read beyond the newline.
  std::string buffer;
  boost::system::error_code error;
  for (;;) {
    const std::size_t length =
        asio::read_until(socket, asio::dynamic_buffer(buffer, kMaxLineBufferBytes), '\n', error);
    // Also ends the connection when the buffer fills without a newline.
    if (error) return;
    std::string reply = takeLine(buffer, length);
    reply.append(kLineEnd);
    asio::write(socket, asio::buffer(reply), error);
    if (error) return;
  }
}

}  // namespace kandrel::bench
