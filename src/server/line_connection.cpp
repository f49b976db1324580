#include "server/line_connection.h"

#include <algorithm>
#include <exception>
#include <string>

#include <boost/asio/post.hpp>

#include "platform/thread_name.h"
#include "platform/thread_priority.h"
#include "server/line_framing.h"
#include "server/web_request_line.h"

namespace kandrel {

namespace asio = boost::asio;

using Clock = std::chrono::steady_clock;

namespace {

// One receive takes what has come, up to this much: a line of the plugin is a few hundred bytes.
constexpr std::size_t kReadBytes = 16 * 1024;

platform::NativeSocket nativeOf(asio::ip::tcp::socket& socket) {
  // Replies are sent at once and reads take what has come: a peer that does not read its replies
  // stalls only its own connection. Asio is told first, as Windows refuses the change while the
  // socket's notice is selected.
  socket.non_blocking(true);
  return static_cast<platform::NativeSocket>(socket.native_handle());
}

}  // namespace

LineConnection::LineConnection(asio::ip::tcp::socket socket, std::shared_ptr<LineExchange> exchange,
                               ConnectionRegistry& registry, ConnectionSettings settings)
    : socket_(std::move(socket)),
      exchange_(std::move(exchange)),
      registry_(registry),
      settings_(std::move(settings)),
      listenerRuns_(registry.executor()) {}

LineConnection::~LineConnection() { registry_.forget(*this); }

void LineConnection::start() {
  try {
    wait_.emplace(nativeOf(socket_));
    thread_ = std::thread([self = shared_from_this()]() mutable {
      try {
        self->run();
      } catch (...) {
        // Out of memory, say: the connection ends, the program goes on.
      }
      // The socket closes, the registry forgets the connection and its thread is joined on the
      // registry's thread, after what the registry was told before: a peer sees its end only once
      // the registry has heard why. Nothing here touches the connection after that is posted.
      LineConnection& connection = *self;
      asio::post(connection.listenerRuns_.get_executor(), [self = std::move(self)] {
        self->thread_.join();
        boost::system::error_code ignored;
        self->socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        self->socket_.close(ignored);
        self->listenerRuns_.reset();
      });
    });
  } catch (...) {
    boost::system::error_code ignored;
    socket_.close(ignored);
    throw;
  }
}

void LineConnection::close() {
  if (wait_) wait_->interrupt();
}

template <typename Tell>
void LineConnection::tellRegistry(Tell tell) {
  asio::post(listenerRuns_.get_executor(),
             [self = shared_from_this(), tell = std::move(tell)] { tell(self->registry_, *self); });
}

void LineConnection::run() {
  platform::nameCurrentThread(settings_.threadName.c_str());
  if (settings_.thread == ServiceThread::yieldsToThePlugin) platform::lowerCurrentThreadPriority();
  lastLine_ = Clock::now();
  for (;;) {
    const Read read = handleLines();
    if (read == Read::end || !readMore()) return;
  }
}

LineConnection::Read LineConnection::handleLines() {
  for (;;) {
    const std::size_t lf = buffer_.find('\n', searched_);
    if (lf == std::string::npos) break;
    searched_ = 0;
    if (!handleLine(lf + 1)) return Read::end;
  }
  searched_ = buffer_.size();
  // A buffer full without a line feed closes the connection; the lines handled before stay as
  // they were.
  if (buffer_.size() >= kMaxLineBufferBytes) {
    tellRegistry([](ConnectionRegistry& registry, LineConnection& connection) {
      registry.refusedLine(connection,
                           "a line of more than " + std::to_string(kMaxLineBytes) + " bytes");
    });
    return Read::end;
  }
  return Read::more;
}

bool LineConnection::readMore() {
  for (;;) {
    if (!mayHaveBytes_) {
      std::optional<std::chrono::milliseconds> timeout;
      if (settings_.idleLimit) {
        timeout = std::chrono::ceil<std::chrono::milliseconds>(
            std::max(lastLine_ + *settings_.idleLimit - Clock::now(), Clock::duration::zero()));
      }
      const platform::SocketWake wake = wait_->wait(platform::SocketInterest::read, timeout);
      if (wake == platform::SocketWake::interrupted) return false;
      if (wake == platform::SocketWake::timedOut) {
        if (Clock::now() < lastLine_ + *settings_.idleLimit) continue;
        tellRegistry([](ConnectionRegistry& registry, LineConnection& connection) {
          registry.timedOut(connection);
        });
        return false;
      }
    }
    mayHaveBytes_ = false;
    // One receive of what has come: when more is left, the socket's notice comes again.
    const std::size_t held = buffer_.size();
    buffer_.resize(std::min(held + kReadBytes, kMaxLineBufferBytes));
    boost::system::error_code error;
    const std::size_t got =
        socket_.read_some(asio::buffer(buffer_.data() + held, buffer_.size() - held), error);
    buffer_.resize(held + got);
    if (!error) return true;
    if (error != asio::error::would_block) return false;
  }
}

bool LineConnection::handleLine(std::size_t lengthWithLf) {
  lastLine_ = Clock::now();
  line_ = takeLine(buffer_, lengthWithLf);
  if (line_.size() > kMaxLineBytes) {
    tellRegistry([bytes = line_.size()](ConnectionRegistry& registry, LineConnection& connection) {
      registry.refusedLine(connection, "a line of " + std::to_string(bytes) + " bytes");
    });
    return false;
  }
  // A browser's request: none of its lines is a command, not even those of its body.
  if (looksLikeWebRequest(line_)) {
    tellRegistry([](ConnectionRegistry& registry, LineConnection& connection) {
      registry.refusedLine(connection, "a web request, not this port's protocol");
    });
    return false;
  }

  std::optional<std::string> reply;
  try {
    reply = exchange_->answer(line_);
  } catch (const std::exception&) {
    return false;
  }
  if (!reply) return finishExchange();

  reply_ = std::move(*reply);
  reply_.append(kLineEnd);
  if (sendReply()) return finishExchange();
  try {
    exchange_->replyFailed();
  } catch (const std::exception&) {
    // The connection closes either way.
  }
  return false;
}

bool LineConnection::sendReply() {
  // Nearly always the socket takes the reply whole at once; else the rest waits for room.
  std::size_t sent = 0;
  for (;;) {
    boost::system::error_code error;
    sent += socket_.write_some(asio::buffer(reply_) + sent, error);
    if (sent == reply_.size()) return true;
    if (error && error != asio::error::would_block) return false;
    if (error) {
      mayHaveBytes_ = true;
      if (wait_->wait(platform::SocketInterest::write, std::nullopt) ==
          platform::SocketWake::interrupted) {
        return false;
      }
    }
  }
}

bool LineConnection::finishExchange() {
  try {
    return exchange_->afterReply(line_);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kandrel
