#include "platform/socket_wait.h"

#include <winsock2.h>

#include <algorithm>
#include <system_error>

#include "platform/win32/scoped_handle.h"

namespace kandrel::platform {

struct SocketWait::Handles {
  // Set by the system for new bytes, free room after a send that would block, and the peer's
  // end; a wait resets it, so that nothing else (no WSAEnumNetworkEvents) is asked per wake.
  ScopedHandle notice{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  ScopedHandle interrupted{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

SocketWait::SocketWait(NativeSocket socket) : handles_(std::make_unique<Handles>()) {
  if (!handles_->notice || !handles_->interrupted) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "socket wait event");
  }
  // The notice ends with the socket.
  if (WSAEventSelect(static_cast<SOCKET>(socket), handles_->notice.get(),
                     FD_READ | FD_WRITE | FD_CLOSE) != 0) {
    throw std::system_error(WSAGetLastError(), std::system_category(), "WSAEventSelect");
  }
}

SocketWait::~SocketWait() = default;

SocketWake SocketWait::wait(SocketInterest /*interest*/,
                            std::optional<std::chrono::milliseconds> timeout) {
  // Reading and writing share the one notice (see the class).
  const HANDLE handles[] = {handles_->interrupted.get(), handles_->notice.get()};
  const DWORD limit = timeout ? static_cast<DWORD>(std::min<std::chrono::milliseconds::rep>(
                                    timeout->count(), INFINITE - 1))
                              : INFINITE;
  switch (WaitForMultipleObjects(2, handles, FALSE, limit)) {
    case WAIT_OBJECT_0 + 1:
      return SocketWake::ready;
    case WAIT_TIMEOUT:
      return SocketWake::timedOut;
    default:
      // Interrupted first, when both are set; a failed wait is one, too: nothing can wait here.
      return SocketWake::interrupted;
  }
}

void SocketWait::interrupt() noexcept { SetEvent(handles_->interrupted.get()); }

}  // namespace kandrel::platform
