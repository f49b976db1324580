#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/program.h"
#include "context/engine_context.h"
#include "common/log/memory_log.h"
#include "support/temp_folder.h"
#include "support/fake_user_interface.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_file_version.h"
#include "platform/fake/fake_firewall.h"
#include "platform/fake/fake_global_hotkey.h"
#include "platform/fake/fake_host_system.h"
#include "platform/fake/fake_screen_watch.h"
#include "platform/fake/fake_simulator_processes.h"
#include "ui/click_label.h"

namespace kandrel::testing {

// A window's control by its object name; a test that names a control the window lacks fails.
template <class Control = QWidget>
Control* control(const QObject* window, const char* name) {
  auto* found = window->findChild<Control*>(QString::fromLatin1(name));
  if (found == nullptr) throw std::logic_error(std::string("no control ") + name);
  return found;
}

// The whole program without its event loop: the twelve windows on an engine context with a
// temporary program folder, fake platform services and servers on free ports. The test program's
// main (qt_test_main.cpp) makes the application object.
class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture() {
    ui.postThrough([this](std::function<void()> action) {
      QTimer::singleShot(0, &postedTo_, std::move(action));
    });
  }

  // Creates the windows; exchange files the start-up reads, and the simulator, are set up before.
  void start() {
    PlatformServices services;
    services.simulator = std::move(ownedSimulator_);
    services.firewall = std::move(ownedFirewall_);
    services.desktop = std::make_unique<platform::FakeDesktop>();
    services.fileVersion = std::make_unique<platform::FakeFileVersion>();
    services.hotkey = std::move(ownedHotkey_);
    services.host = std::move(ownedHost_);
    services.screen = std::move(ownedScreen_);
    services.networkInterfaces = std::move(ownedInterfaces_);
    engine.emplace(folder.path(), std::move(services), ui, log);
    engine->serverPorts = serverPorts;
    engine->cockpitPort = cockpitPort;
    program = std::make_unique<Program>(*engine);
  }

  void TearDown() override {
    program.reset();
    engine.reset();
  }

  // Ends the program and starts it again on the same program folder with fresh fakes, as a
  // driver does; the network interfaces are the test's to set before.
  void restart() {
    TearDown();
    ownedSimulator_ = std::make_unique<platform::FakeSimulatorProcesses>();
    simulator = ownedSimulator_.get();
    ownedFirewall_ = std::make_unique<platform::FakeFirewall>();
    firewall = ownedFirewall_.get();
    ownedHotkey_ = std::make_unique<platform::FakeGlobalHotkey>();
    hotkey = ownedHotkey_.get();
    ownedHost_ = std::make_unique<platform::FakeHostSystem>();
    start();
  }

  const ProgramParts& set() const { return program->parts(); }

  TempFolder folder;
  ServerPorts serverPorts{0, 0, 0};
  std::uint16_t cockpitPort = 0;
  FakeUserInterface ui;
  // Posted actions run on the user-interface thread, as in the program; those still waiting when
  // the fixture goes are dropped, so no action of one test runs in the next.
  QObject postedTo_;
  MemoryLog log;
  std::unique_ptr<platform::FakeSimulatorProcesses> ownedSimulator_ =
      std::make_unique<platform::FakeSimulatorProcesses>();
  std::unique_ptr<platform::FakeFirewall> ownedFirewall_ =
      std::make_unique<platform::FakeFirewall>();
  platform::FakeSimulatorProcesses* simulator = ownedSimulator_.get();
  std::unique_ptr<platform::FakeGlobalHotkey> ownedHotkey_ =
      std::make_unique<platform::FakeGlobalHotkey>();
  platform::FakeFirewall* firewall = ownedFirewall_.get();
  // Windows itself; a test replaces it before start() to run on Wine.
  std::unique_ptr<platform::FakeHostSystem> ownedHost_ =
      std::make_unique<platform::FakeHostSystem>();
  platform::FakeGlobalHotkey* hotkey = ownedHotkey_.get();
  std::unique_ptr<platform::FakeScreenWatch> ownedScreen_ =
      std::make_unique<platform::FakeScreenWatch>();
  platform::FakeScreenWatch* screen = ownedScreen_.get();
  // None listed: the cockpit announces the route's address. A test sets them before start().
  std::unique_ptr<platform::NetworkInterfaces> ownedInterfaces_;
  std::optional<EngineContext> engine;
  std::unique_ptr<Program> program;
};

}  // namespace kandrel::testing
