#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/log/memory_log.h"
#include "support/temp_folder.h"
#include "support/fake_user_interface.h"
#include "context/engine_context.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_file_version.h"
#include "platform/fake/fake_firewall.h"
#include "platform/fake/fake_host_system.h"
#include "platform/fake/fake_network_interfaces.h"
#include "platform/fake/fake_simulator_processes.h"

namespace kandrel::testing {

// An engine context on a temporary program folder with fake platform services; a test may hand
// in the network interfaces (the system's, in a namespace of its own) before start().
class EngineFixture {
 public:
  EngineContext& start() {
    PlatformServices services;
    services.simulator = std::make_unique<platform::FakeSimulatorProcesses>();
    services.firewall = std::make_unique<platform::FakeFirewall>();
    services.desktop = std::make_unique<platform::FakeDesktop>();
    auto version = std::make_unique<platform::FakeFileVersion>();
    version->setVersionText("2.3.4.0");
    services.fileVersion = std::move(version);
    services.host = std::make_unique<platform::FakeHostSystem>("9.0");
    services.networkInterfaces = std::move(interfaces);
    engine.emplace(folder.path(), std::move(services), ui, log);
    return *engine;
  }

  TempFolder folder;
  FakeUserInterface ui{FakeUserInterface::Posting::held};
  MemoryLog log;
  std::unique_ptr<platform::NetworkInterfaces> interfaces;
  std::optional<EngineContext> engine;
};

}  // namespace kandrel::testing
