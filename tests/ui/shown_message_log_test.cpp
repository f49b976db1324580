/*
 * Checks that an event filter on the whole application writes the text of a message box to the log
 * when the box is shown.
 */
#include "ui/shown_message_log.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/log/memory_log.h"
#include "ui/overlay_look.h"

namespace kandrel {
namespace {

TEST(ShownMessageLogTest, NotesTheTextOfEveryMessageBoxShown) {
  MemoryLog log;
  ShownMessageLog shownMessages(log);
  qApp->installEventFilter(&shownMessages);
  // The driver closes the box as soon as it is open.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  // The closing timer must be queued before this call, which does not return while the modal box
  // is open.
  showMessageBox(nullptr, "Error: blitzer.cfg: the camera record at line 1 cannot be read");
  qApp->removeEventFilter(&shownMessages);

  EXPECT_EQ(log.events(), std::vector<std::string>{"message shown: Error: blitzer.cfg: the camera "
                                                   "record at line 1 cannot be read"});
}

}  // namespace
}  // namespace kandrel
