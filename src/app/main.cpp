#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <QApplication>

#include "app/program.h"
#include "app/program_servers.h"
#include "common/log/file_log.h"
#include "common/program_dir.h"
#include "context/engine_context.h"
#include "ui/info_bar_window.h"
#include "ui/qt_message_route.h"
#include "ui/qt_user_interface.h"
#include "ui/shown_message_log.h"

namespace {

// The one option: "--print-cockpit-code" puts the cockpit's address and pairing code on standard
// output, for a script or a demo without a screen. Otherwise Kandrel prints nothing.
constexpr std::string_view kPrintCockpitCode = "--print-cockpit-code";

// How long the end waits for the running drive's report: the career application or the driver
// asked Kandrel to end, and a report not written by then is written at the next start.
constexpr std::chrono::milliseconds kReportPatience{1000};

bool asksFor(std::string_view option, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == option) return true;
  }
  return false;
}

}  // namespace

// Qt gets the program name only: its own options are not Kandrel's.
int main(int argc, char** argv) {
  const bool printCockpitCode = asksFor(kPrintCockpitCode, argc, argv);
  const std::filesystem::path folder = kandrel::programFolder();
  kandrel::FileLog log(folder / kandrel::FileLog::kFileName);
  log.note("Kandrel " KANDREL_VERSION " started");
  const kandrel::QtMessageRoute qtMessages(log);

  int qtArgumentCount = 1;
  char* qtArguments[] = {argv[0], nullptr};
  QApplication application(qtArgumentCount, qtArguments);
  // The program ends with its main window or on the career application's request, never because
  // the last visible window was hidden or closed.
  QApplication::setQuitOnLastWindowClosed(false);
  kandrel::ShownMessageLog shownMessages(log);
  application.installEventFilter(&shownMessages);

  kandrel::QtUserInterface userInterface;
  kandrel::EngineContext engine(folder, kandrel::makeSystemPlatformServices(), userInterface, log);
  userInterface.setLanguage(engine.language);
  const kandrel::Program* program = nullptr;
  // The event loop shows the bar before anything the windows post: a message box opened on the
  // way (a failed creation step, a port, the firewall) then runs inside the loop, where the end
  // request can still end the program, and speaks the job's language the bar has taken.
  QMetaObject::invokeMethod(
      &application, [&program] { program->parts().infoBar->show(); }, Qt::QueuedConnection);
  // Its message is posted after the bar's showing, which takes the job's language.
  engine.checkProgramFolder();
  const int exitCode = [&] {
    const kandrel::Program made(engine);
    program = &made;
    engine.startRecorder();
    if (const auto invitation = made.parts().servers->cockpitInvitation();
        printCockpitCode && invitation) {
      std::cout << *invitation << std::endl;
    }
    const int code = QApplication::exec();
    userInterface.shutDown();
    made.parts().servers->stopServers();
    engine.stopReader();
    if (!engine.stopRecorder(kReportPatience)) {
      // The recorder's thread still writes: ending now leaves a journal whose report is older
      // than it, which the next start writes.
      log.note("Kandrel ended (exit code " + std::to_string(code) +
               ") before the tour report was written; the next start writes it");
      log.flush();
      std::_Exit(code);
    }
    return code;
  }();
  log.note("Kandrel ended (exit code " + std::to_string(exitCode) + ")");
  return exitCode;
}
