#include "platform/thread_name.h"

#include <pthread.h>

#include <cstring>

namespace kandrel::platform {

void nameCurrentThread(const char* name) noexcept {
  // Linux refuses a longer name outright instead of shortening it.
  constexpr std::size_t kMaxNameBytes = 15;
  char shortened[kMaxNameBytes + 1] = {};
  std::strncpy(shortened, name, kMaxNameBytes);
  pthread_setname_np(pthread_self(), shortened);
}

}  // namespace kandrel::platform
