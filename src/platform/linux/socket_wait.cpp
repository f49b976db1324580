/*
 * Blocks a thread in poll on a socket and an eventfd together, so that another thread can end the
 * wait. The eventfd's counter is raised but not read back here, so after one interrupt() each
 * later wait() reports interrupted too.
 */
#include "platform/socket_wait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>

namespace kandrel::platform {

struct SocketWait::Handles {
  int socket = -1;
  int interrupted = -1;  // an eventfd, readable once interrupt() was called
};

SocketWait::SocketWait(NativeSocket socket) : handles_(std::make_unique<Handles>()) {
  handles_->socket = static_cast<int>(socket);
  handles_->interrupted = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (handles_->interrupted < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

// The socket is left open: only the eventfd was created here.
SocketWait::~SocketWait() { close(handles_->interrupted); }

SocketWake SocketWait::wait(SocketInterest interest,
                            std::optional<std::chrono::milliseconds> timeout) {
  const auto events = static_cast<short>(interest == SocketInterest::read ? POLLIN : POLLOUT);
  pollfd watched[] = {{handles_->interrupted, POLLIN, 0}, {handles_->socket, events, 0}};
  // Without a timeout poll gets -1 and waits without end; a count above INT_MAX is capped, as the
  // cast could otherwise turn it negative.
  const int limit = timeout ? static_cast<int>(std::min<std::chrono::milliseconds::rep>(
                                  timeout->count(), std::numeric_limits<int>::max()))
                            : -1;
  const int woken = poll(watched, 2, limit);
  if (woken == 0) return SocketWake::timedOut;
  // A signal's wake is a spurious one; a failed poll means nothing can wait here.
  if (woken < 0) return errno == EINTR ? SocketWake::ready : SocketWake::interrupted;
  // Tested before the socket, so an interrupt wins when both are ready.
  if (watched[0].revents != 0) return SocketWake::interrupted;
  return SocketWake::ready;
}

void SocketWait::interrupt() noexcept {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(handles_->interrupted, &one, sizeof one);
}

}  // namespace kandrel::platform
