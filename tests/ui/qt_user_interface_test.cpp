#include "ui/qt_user_interface.h"

#include <atomic>
#include <future>
#include <thread>

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace kandrel {
namespace {

TEST(QtUserInterfaceTest, PostedActionsRunOnTheUserInterfaceThread) {
  QtUserInterface ui;
  std::atomic<QThread*> ranOn = nullptr;
  std::thread worker([&] { ui.post([&] { ranOn = QThread::currentThread(); }); });
  worker.join();
  QTRY_COMPARE(ranOn.load(), QThread::currentThread());
}

TEST(QtUserInterfaceTest, ShutDownReleasesAThreadWaitingForAMessage) {
  QtUserInterface ui;
  // The event loop no longer runs, so the message is never shown.
  auto waiting = std::async(std::launch::async, [&] { ui.showModalMessage("never shown"); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  ui.shutDown();
  EXPECT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);

  // Later requests return at once.
  auto later = std::async(std::launch::async, [&] { ui.showModalMessage("after the end"); });
  EXPECT_EQ(later.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

}  // namespace
}  // namespace kandrel
