/*
 * Checks that lowering the priority affects the calling thread alone.
 */
#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace kandrel::platform {
namespace {

// Linux keeps a nice value per thread, so the thread's id is asked for, not the process's.
int niceOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

TEST(ThreadPriorityTest, OnlyTheCallingThreadYields) {
  const int before = niceOfThisThread();
  int lowered = before;
  std::thread network([&lowered] {
    lowerCurrentThreadPriority();
    lowered = niceOfThisThread();
  });
  network.join();
  // A higher nice value means a lower priority.
  EXPECT_GT(lowered, before);
  EXPECT_EQ(niceOfThisThread(), before);
}

}  // namespace
}  // namespace kandrel::platform
