/*
 * Checks how QtUserInterface carries work from other threads to the user-interface thread, which
 * here is the thread running the tests. The event loop turns only inside processEventsUntil, so a
 * test decides when posted actions and messages get their turn. The last test goes the whole way
 * from a network client through ServerHost to a message box.
 */
#include "ui/qt_user_interface.h"

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/fake/fake_file_version.h"
#include "support/line_client.h"
#include "server/server_fakes.h"
#include "server/server_host.h"
#include "ui/process_events_until.h"

namespace kandrel {
namespace {

TEST(QtUserInterfaceTest, PostedActionsRunOnTheUserInterfaceThread) {
  QtUserInterface ui;
  std::atomic<QThread*> ranOn = nullptr;
  std::thread worker([&] { ui.post([&] { ranOn = QThread::currentThread(); }); });
  // The worker ends before the loop runs, so post() must return without waiting for its action.
  worker.join();
  ASSERT_TRUE(
      testing::processEventsUntil([&] { return ranOn.load() == QThread::currentThread(); }));
}

TEST(QtUserInterfaceTest, ShutDownReleasesAThreadWaitingForAMessage) {
  QtUserInterface ui;
  // The event loop no longer runs, so the message is never shown.
  auto waiting = std::async(std::launch::async, [&] { ui.showModalMessage("never shown"); });
  // Running into the timeout is the expected result: it shows that the caller is still blocked
  // when shutDown() is called.
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  ui.shutDown();
  EXPECT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);

  // Later requests return at once.
  auto later = std::async(std::launch::async, [&] { ui.showModalMessage("after the end"); });
  EXPECT_EQ(later.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(QtUserInterfaceTest, RemoteCodeListActionThatFailsLeavesTheProgramRunning) {
  QtUserInterface ui;
  LiveValueStore store;
  testing::FakeReaderValues reader;
  AccidentSignals accident;
  JobControls jobControls;
  platform::FakeFileVersion fileVersion;
  ServerHost servers(
      ServerContext{store, reader, accident, jobControls, ui, fileVersion, "/kandrel/program",
                    [] { throw std::runtime_error("code list unreadable"); }},
      ServerPorts{0, 0, 0});

  // The driver closes the error message as soon as it shows.
  QString shown;
  // A modal box runs its own event loop inside the wait below, and this timer keeps firing there.
  // Without it the box would stay open and the wait would not return.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&shown] {
    // With no modal box open the cast gives null and the tick does nothing.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  closer.start(10);

  testing::LineClient device(servers.remotePort());
  ASSERT_TRUE(device.sendLine("ibisCodes"));
  ASSERT_TRUE(testing::processEventsUntil([&] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown.toStdString(), "Error: code list unreadable");

  // An action posted afterwards still runs and the same connection still gets an answer, so the
  // exception stopped neither the loop nor the server.
  bool laterRan = false;
  ui.post([&laterRan] { laterRan = true; });
  ASSERT_TRUE(testing::processEventsUntil([&] { return laterRan; }));
  EXPECT_TRUE(device.ask("Passagiere"));
}

}  // namespace
}  // namespace kandrel
