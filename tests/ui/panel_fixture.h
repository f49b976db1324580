#pragma once

#include <string>

#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <QtGlobal>

#include "ui/offscreen_platform.h"
#include "ui/program_fixture.h"

namespace kandrel::testing {

// The program's windows on an offscreen screen of 1920 x 1080, the size the overlay is laid out
// for (the offscreen platform's own 800 x 800 is narrower than the info bar). Every suite of a
// test program must use it (or a fixture made from it with other screens), since the first suite
// to start makes the application.
class PanelFixture : public ProgramFixture {
 protected:
  static void SetUpTestSuite() {
    startApplicationOn(R"([{"name": "main", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");
  }

  // The offscreen platform with these screens (a JSON list), unless the environment names
  // another platform.
  static void startApplicationOn(const std::string& screens) {
    static const TempFolder screenFolder;
    useOffscreenPlatformUnlessNamed();
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
      screenFolder.write("screen.json", R"({"screens": )" + screens + "}");
      const std::string platform =
          "offscreen:configfile=" + screenFolder.file("screen.json").string();
      qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    }
    makeApplication();
  }

  // What the window system does when the driver minimises a window and then restores it.
  static void minimiseAndRestore(QWidget& window) {
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
  }

 private:
  // Made once and never destroyed: destroying it among the other static objects at exit would
  // meet Qt's own statics (the pointing devices of simulated clicks) already gone.
  static void makeApplication() {
    static int argumentCount = 1;
    static char name[] = "kandrel_panel_test";
    static char* arguments[] = {name, nullptr};
    [[maybe_unused]] static QApplication* const application =
        new QApplication(argumentCount, arguments);
  }
};

}  // namespace kandrel::testing
