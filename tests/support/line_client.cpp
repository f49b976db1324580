/*
 * Each operation is started asynchronously with a handler that sets a local flag, and
 * runWithinBound then drives the private io_context until that handler has run. The handlers
 * therefore run on the calling thread, inside the call that started them, and may refer to its
 * local variables. Bytes received beyond the reply just taken stay in buffer_, which readReply and
 * closedByServer share, so an early line is neither lost nor overlooked.
 */
#include "support/line_client.h"

#include <array>
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

namespace kandrel::testing {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// Only a failing test waits this long.
constexpr std::chrono::seconds kFailureBound{10};

}  // namespace

LineClient::LineClient(std::uint16_t port, const std::optional<asio::ip::address>& from)
    : socket_(io_) {
  boost::system::error_code error;
  const asio::ip::address host = from.value_or(asio::ip::address_v4::loopback());
  if (from) {
    // Binding needs an open socket, and it is opened for IPv4, so the given address has to be one;
    // port 0 lets the system pick the local port.
    socket_.open(tcp::v4());
    socket_.bind(tcp::endpoint(*from, 0), error);
    if (error) ADD_FAILURE() << "cannot bind " << from->to_string() << ": " << error.message();
  }
  socket_.connect(tcp::endpoint(host, port), error);
  if (error) ADD_FAILURE() << "cannot connect to port " << port << ": " << error.message();
  // Lines go out at once, as a peer that waits for each reply would send them.
  socket_.set_option(tcp::no_delay(true), error);
}

bool LineClient::send(std::string_view bytes) {
  bool done = false;
  // Holds an error from the start, so only a handler that reports success makes send return true.
  boost::system::error_code result = asio::error::timed_out;
  asio::async_write(socket_, asio::buffer(bytes.data(), bytes.size()),
                    [&](const boost::system::error_code& error, std::size_t) {
                      done = true;
                      result = error;
                    });
  runWithinBound(done);
  return !result;
}

bool LineClient::runWithinBound(const bool& done) {
  // A run that ends for lack of work leaves the context stopped, and a stopped context runs
  // nothing until it is restarted.
  io_.restart();
  io_.run_for(kFailureBound);
  if (done) return true;
  // Past the bound: the cancelled operation's handler still runs, before its variables go.
  socket_.cancel();
  io_.restart();
  io_.run();
  return false;
}

bool LineClient::sendLine(std::string_view line) { return send(std::string(line) + "\n"); }

std::optional<std::string> LineClient::readReply() {
  std::optional<std::string> line;
  bool done = false;
  asio::async_read_until(socket_, asio::dynamic_buffer(buffer_), '\n',
                         [&](const boost::system::error_code& error, std::size_t length) {
                           done = true;
                           if (error) return;
                           // The length includes the LF: with "ok\r\nnext" in the buffer it is 4,
                           // and "next" stays for the following call.
                           line = buffer_.substr(0, length);
                           buffer_.erase(0, length);
                         });
  if (!runWithinBound(done)) ADD_FAILURE() << "no reply within " << kFailureBound.count() << " s";
  // A connection that ended gets here without a recorded failure, so the caller judges it.
  if (!line) return std::nullopt;
  if (!line->ends_with("\r\n")) {
    ADD_FAILURE() << "reply without CR LF: " << *line;
    return line;
  }
  line->resize(line->size() - 2);
  return line;
}

std::optional<std::string> LineClient::ask(std::string_view line) {
  if (!sendLine(line)) return std::nullopt;
  return readReply();
}

bool LineClient::closedByServer() {
  // A line received earlier but not yet read already rules out a silent end.
  if (!buffer_.empty()) return false;
  bool done = false;
  boost::system::error_code result;
  std::array<char, 4096> sink{};
  // Reads until the end: bytes still in flight to a closed connection are no lines of interest.
  std::function<void()> readOn = [&] {
    // Each successful read starts the next within the same run, so one bound covers them all.
    socket_.async_read_some(asio::buffer(sink),
                            [&](const boost::system::error_code& error, std::size_t length) {
                              if (!error) {
                                buffer_.append(sink.data(), length);
                                return readOn();
                              }
                              done = true;
                              result = error;
                            });
  };
  readOn();
  if (!runWithinBound(done)) return false;
  return buffer_.empty() && (result == asio::error::eof || result == asio::error::connection_reset);
}

}  // namespace kandrel::testing
