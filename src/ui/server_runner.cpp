#include "ui/server_runner.h"

#include <iostream>

#include "app/engine_context.h"
#include "cockpit/cockpit_server.h"
#include "cockpit/lan_address.h"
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
          .log = engine.log,
      },
      engine.serverPorts);
  for (const UnservedPort& unserved : servers_->unservedPorts()) {
    reportUnservedPort(unserved, engine.language, engine.userInterface);
  }
  cockpit_ = std::make_unique<CockpitServer>(
      CockpitContext{
          .store = engine.store,
          .pairing = engine.cockpitPairing,
          .languageCode = [&engine] { return engine.language.languageCode(); },
          .programDir = engine.programDir,
      },
      engine.cockpitPort);
  // Where a driver without the menu at hand (or a script starting the program) finds the cockpit.
  std::cout << "Kandrel cockpit: " << cockpitAddress(lanAddress(), cockpit_->port())
            << " pairing code " << engine.cockpitPairing.code() << std::endl;
}

void ServerRunner::stopServers() {
  if (cockpit_) cockpit_->stop();
  if (servers_) servers_->stop();
}

}  // namespace kandrel
