#include <QApplication>

#include "app/engine_context.h"
#include "common/program_dir.h"
#include "ui/info_bar_window.h"
#include "ui/qt_user_interface.h"
#include "ui/server_runner.h"
#include "ui/window_set.h"

// Kandrel reads no command line: Qt gets the program name only.
int main(int, char** argv) {
  int qtArgumentCount = 1;
  char* qtArguments[] = {argv[0], nullptr};
  QApplication application(qtArgumentCount, qtArguments);
  // The program ends with its main window or on the career application's request, never because
  // the last visible window was hidden or closed.
  QApplication::setQuitOnLastWindowClosed(false);

  kandrel::QtUserInterface userInterface;
  kandrel::EngineContext engine(kandrel::programFolder(), kandrel::makeSystemPlatformServices(),
                                userInterface);
  userInterface.setLanguage(engine.language);
  kandrel::AppContext app{engine, {}};
  const int exitCode = [&] {
    kandrel::ProgramWindows windows(app);
    app.windows.infoBar->show();
    const int code = QApplication::exec();
    userInterface.shutDown();
    app.windows.servers->stopServers();
    engine.stopReader();
    return code;
  }();
  return exitCode;
}
