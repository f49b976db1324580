/*
 * Names a worker thread twice and reads each name back from the system, checking that an overlong
 * name arrives cut and the main thread's name stays.
 */
#include "platform/thread_name.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace kandrel::platform {
namespace {

std::string nameOfThisThread() {
  char name[64] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

TEST(ThreadNameTest, NamesOnlyTheCallingThreadAndKeepsWhatLinuxHolds) {
  const std::string before = nameOfThisThread();
  std::string shortName;
  std::string longName;
  std::thread worker([&] {
    nameCurrentThread("plugin feed");
    shortName = nameOfThisThread();
    // Linux holds 15 bytes and refuses a longer name whole.
    nameCurrentThread("a name of twenty bytes");
    longName = nameOfThisThread();
  });
  // The join orders the worker's writes to both strings before the reads below.
  worker.join();
  EXPECT_EQ(shortName, "plugin feed");
  EXPECT_EQ(longName, "a name of twent");
  EXPECT_EQ(nameOfThisThread(), before);
}

}  // namespace
}  // namespace kandrel::platform
