#include "server/line_connection.h"

#include <exception>
#include <string>

#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include "server/line_framing.h"
#include "server/web_request_line.h"

namespace kandrel {

namespace asio = boost::asio;

using Clock = std::chrono::steady_clock;

LineConnection::LineConnection(asio::ip::tcp::socket socket, std::shared_ptr<LineExchange> exchange,
                               ConnectionRegistry& registry, std::optional<IdleLimit> idleLimit)
    : socket_(std::move(socket)),
      exchange_(std::move(exchange)),
      registry_(registry),
      idleLimit_(idleLimit),
      idleTimer_(socket_.get_executor()) {}

LineConnection::~LineConnection() { registry_.forget(*this); }

void LineConnection::start() {
  // Replies are sent at once (see sendReply); a peer that does not read them must not stall the
  // thread, which serves every connection of its port.
  boost::system::error_code ignored;
  socket_.non_blocking(true, ignored);
  if (idleLimit_) {
    lastLine_ = Clock::now();
    watchIdle(lastLine_ + *idleLimit_);
  }
  readLine();
}

void LineConnection::close() {
  boost::system::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  idleTimer_.cancel();
}

void LineConnection::watchIdle(Clock::time_point deadline) {
  // One timer for the connection's life, moved on only when it wakes: a peer that polls flat out
  // costs a clock reading per line, not a timer per line.
  idleTimer_.expires_at(deadline);
  idleTimer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
    if (error || !self->socket_.is_open()) return;
    const Clock::time_point next = self->lastLine_ + *self->idleLimit_;
    if (Clock::now() >= next) {
      self->registry_.timedOut(*self);
      return self->close();
    }
    self->watchIdle(next);
  });
}

void LineConnection::readLine() {
  // A line that fills the buffer without a line feed ends the read with an error: the
  // connection closes, and the lines handled before stay as they were.
  asio::async_read_until(
      socket_, asio::dynamic_buffer(buffer_, kMaxLineBufferBytes), '\n',
      [self = shared_from_this()](const boost::system::error_code& error, std::size_t length) {
        if (error == asio::error::not_found) {
          self->registry_.refusedLine(
              *self, "a line of more than " + std::to_string(kMaxLineBytes) + " bytes");
        }
        if (error) return self->close();
        self->handleLine(length);
      });
}

void LineConnection::handleLine(std::size_t lengthWithLf) {
  if (idleLimit_) lastLine_ = Clock::now();
  line_ = takeLine(buffer_, lengthWithLf);
  if (line_.size() > kMaxLineBytes) {
    registry_.refusedLine(*this, "a line of " + std::to_string(line_.size()) + " bytes");
    return close();
  }
  // A browser's request: none of its lines is a command, not even those of its body.
  if (looksLikeWebRequest(line_)) {
    registry_.refusedLine(*this, "a web request, not this port's protocol");
    return close();
  }

  std::optional<std::string> reply;
  try {
    reply = exchange_->answer(line_);
  } catch (const std::exception&) {
    return close();
  }
  if (!reply) return finishExchange();

  reply_ = std::move(*reply);
  reply_.append(kLineEnd);
  sendReply();
}

void LineConnection::sendReply() {
  // Tried at once: the reply nearly always fits the socket's buffer whole, which spares an
  // asynchronous write and its completion (on Windows each of them is a round trip through the
  // system, and under Wine through its server).
  boost::system::error_code sendError;
  const std::size_t sent = socket_.write_some(asio::buffer(reply_), sendError);
  if (!sendError && sent == reply_.size()) return finishExchange();
  if (sendError && sendError != asio::error::would_block) return replyFailed();
  asio::async_write(
      socket_, asio::buffer(reply_) + sent,
      [self = shared_from_this()](const boost::system::error_code& error, std::size_t /*written*/) {
        if (!error) return self->finishExchange();
        self->replyFailed();
      });
}

void LineConnection::replyFailed() {
  try {
    exchange_->replyFailed();
  } catch (const std::exception&) {
    // The connection closes either way.
  }
  close();
}

void LineConnection::finishExchange() {
  bool goOn = false;
  try {
    goOn = exchange_->afterReply(line_);
  } catch (const std::exception&) {
    goOn = false;
  }
  if (!goOn) return close();
  readLine();
}

}  // namespace kandrel
