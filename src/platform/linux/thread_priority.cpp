#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace kandrel::platform {

void lowerCurrentThreadPriority() noexcept {
  // On Linux a nice value belongs to the thread when it is set by the thread's id.
  constexpr int kBelowNormal = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBelowNormal);
}

}  // namespace kandrel::platform
