/*
 * Puts the calling thread below normal priority as a best effort: the result is not checked.
 */
#include "platform/thread_priority.h"

#include "platform/win32/windows_api.h"

namespace kandrel::platform {

void lowerCurrentThreadPriority() noexcept {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

}  // namespace kandrel::platform
