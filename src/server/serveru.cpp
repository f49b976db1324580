/*
 * A window that starts the servers on the engine's shared state and stops them again. Closing it
 * ends only the remote display's service, while stopServers ends all three; both do nothing as
 * long as FormCreate has not run.
 */
#include "server/serveru.h"

#include <QCloseEvent>

#include "app/engine_context.h"
#include "overlay/infosu.h"
#include "server/server_host.h"

namespace kandrel {

TForm2::TForm2(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Form2"));
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
  EngineContext& engine = app_.engine;
  WindowSet& windows = app_.windows;
  // The IBIS action captures the window set by reference and looks up Infos only when it runs, so
  // the set must outlive the servers.
  servers_ = std::make_unique<ServerHost>(ServerContext{
      .store = engine.store,
      .reader = engine.reader(),
      .accident = engine.accidentSignals,
      .jobControls = engine.jobControls,
      .userInterface = engine.userInterface,
      .fileVersion = *engine.platform.fileVersion,
      .programDir = engine.programDir,
      .ibisCodesAction = [&windows] { windows.Infos->Button2Click(); },
  }, engine.serverPorts);
}

void TForm2::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  FormClose();
}

void TForm2::FormClose() {
  if (servers_) servers_->closeRemoteDisplay();
}

void TForm2::stopServers() {
  if (servers_) servers_->stop();
}

}  // namespace kandrel
