#include "ui/server_runner.h"

#include "app/engine_context.h"
#include "server/server_host.h"
#include "ui/menu_panel.h"

namespace kandrel {

ServerRunner::ServerRunner(AppContext& app) : app_(app) {}

ServerRunner::~ServerRunner() = default;

void ServerRunner::setUp() {
  EngineContext& engine = app_.engine;
  WindowSet& windows = app_.windows;
  servers_ = std::make_unique<ServerHost>(
      ServerContext{
          .store = engine.store,
          .reader = engine.reader(),
          .accident = engine.accidentSignals,
          .jobControls = engine.jobControls,
          .userInterface = engine.userInterface,
          .fileVersion = *engine.platform.fileVersion,
          .programDir = engine.programDir,
          .ibisCodesAction = [&windows] { windows.menu->toggleIbisCodes(); },
      },
      engine.serverPorts);
  for (const UnservedPort& unserved : servers_->unservedPorts()) {
    reportUnservedPort(unserved, engine.language, engine.userInterface);
  }
}

void ServerRunner::stopServers() {
  if (servers_) servers_->stop();
}

}  // namespace kandrel
