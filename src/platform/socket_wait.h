#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/native_socket.h"

// Waiting on a connected socket as a service, for a thread that serves one connection: the cheapest
// wait each system has. On Windows that is the socket's own notice through an event
// (WSAEventSelect): under Wine every overlapped operation and its completion are several round
// trips to Wine's server, a wait on an event and one plain receive or send a round trip each.
namespace kandrel::platform {

enum class SocketInterest { read, write };

enum class SocketWake {
  ready,        // the socket may be ready, or its peer gone: try the operation
  interrupted,  // another thread called interrupt()
  timedOut,
};

// Waits for one connected, non-blocking socket. A wake may be spurious: the caller tries the
// operation and waits again when the socket would block. What the caller keeps to:
// - before each wait to read, it has read at least once since the last wait (Windows tells of new
//   bytes again only after a receive);
// - after a wait to write, it reads before it waits to read again (Windows tells of bytes and of
//   free room through the same notice, so a wait to write may have taken the notice of bytes).
class SocketWait {
 public:
  // `socket` is non-blocking already, and stays so while the wait lives (Windows refuses to change
  // it then). Throws std::system_error when the system refuses the wait.
  explicit SocketWait(NativeSocket socket);
  ~SocketWait();
  SocketWait(const SocketWait&) = delete;
  SocketWait& operator=(const SocketWait&) = delete;

  // Blocks until the socket may be ready for `interest`, interrupt() was called (then and at every
  // later wait) or `timeout` passed (none: no limit).
  SocketWake wait(SocketInterest interest, std::optional<std::chrono::milliseconds> timeout);

  // From any thread: the wait under way, and every later one, returns interrupted.
  void interrupt() noexcept;

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

}  // namespace kandrel::platform
