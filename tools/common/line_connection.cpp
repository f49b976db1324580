/*
 * A TCP client on POSIX sockets in which pending_ links one read to the next: readLine first
 * serves a line that is already buffered and turns to the socket only when there is none. connect
 * tries the resolved addresses in turn and hands the first working descriptor to an object that
 * closes it on destruction. A move passes on the descriptor together with the buffered bytes, so
 * one object at a time owns the socket.
 */
#include "common/line_connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kandrel::tools {

std::optional<LineConnection> LineConnection::connect(const std::string& host, std::uint16_t port,
                                                      std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); status != 0) {
    error = gai_strerror(status);
    return std::nullopt;
  }
  int socket = -1;
  // Stays only if the list is empty; each failed candidate overwrites it, so the caller reads the
  // last reason.
  error = "no address";
  for (const addrinfo* candidate = found; candidate != nullptr; candidate = candidate->ai_next) {
    socket = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC,
                      candidate->ai_protocol);
    if (socket < 0) {
      error = std::strerror(errno);
      continue;
    }
    if (::connect(socket, candidate->ai_addr, candidate->ai_addrlen) == 0) break;
    error = std::strerror(errno);
    ::close(socket);
    // Without this reset, a failed last candidate would leave a closed descriptor that looks like
    // a connection below.
    socket = -1;
  }
  freeaddrinfo(found);
  if (socket < 0) return std::nullopt;
  return LineConnection(socket);
}

// The source is left with -1, which keeps its destructor from closing the descriptor taken over
// here.
LineConnection::LineConnection(LineConnection&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)), pending_(std::move(other.pending_)) {}

LineConnection& LineConnection::operator=(LineConnection&& other) noexcept {
  if (this != &other) {
    if (socket_ >= 0) ::close(socket_);
    socket_ = std::exchange(other.socket_, -1);
    pending_ = std::move(other.pending_);
  }
  return *this;
}

LineConnection::~LineConnection() {
  if (socket_ >= 0) ::close(socket_);
}

bool LineConnection::sendLine(std::string_view line) {
  std::string wire(line);
  wire += "\r\n";
  std::size_t sent = 0;
  while (sent < wire.size()) {
    // send may accept only part of the bytes, so the loop goes on from sent. MSG_NOSIGNAL makes a
    // vanished peer an error return instead of a SIGPIPE that would end the process.
    const ssize_t written = ::send(socket_, wire.data() + sent, wire.size() - sent, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    sent += static_cast<std::size_t>(written);
  }
  return true;
}

LineConnection::ReadResult LineConnection::readLine(std::string& line,
                                                    std::chrono::milliseconds timeout) {
  // One deadline covers the whole call, so a peer that trickles bytes without a line feed cannot
  // prolong the wait.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      line.assign(pending_, 0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Bytes behind the line feed wait for the next call: "a\r\nb" yields "a" and keeps "b".
      pending_.erase(0, end + 1);
      return ReadResult::line;
    }
    // The buffer is kept, so later calls end here too.
    if (pending_.size() > kMaxLineBytes) return ReadResult::tooLong;

    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return ReadResult::timeout;
    pollfd waiting{socket_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return ReadResult::closed;
    if (ready == 0) return ReadResult::timeout;

    char buffer[4096];
    const ssize_t received = ::recv(socket_, buffer, sizeof buffer, 0);
    if (received < 0 && errno == EINTR) continue;
    // Zero means the peer closed in order; an unfinished line in pending_ is not delivered.
    if (received <= 0) return ReadResult::closed;
    pending_.append(buffer, static_cast<std::size_t>(received));
  }
}

}  // namespace kandrel::tools
