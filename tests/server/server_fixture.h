#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "approval/approval_book.h"
#include "approval/remote_device_gate.h"
#include "common/log/memory_log.h"
#include "platform/fake/fake_file_version.h"
#include "server/network_device_address.h"
#include "server/server_fakes.h"
#include "server/server_host.h"
#include "state/accident_signals.h"
#include "state/job_controls.h"
#include "store/live_value_store.h"
#include "support/line_client.h"

namespace kandrel::testing {

// The three servers on free ports over a fresh store, with fakes for everything else. The remote
// device is this computer, or the allowed device on the network where the test has one.
class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { startServers(); }

  void startServers() {
    host = std::make_unique<ServerHost>(context(), ServerPorts{0, 0, 0}, timeouts);
  }

  ServerContext context() {
    return ServerContext{store,
                         reader,
                         accident,
                         jobControls,
                         userInterface,
                         fileVersion,
                         "/kandrel/program",
                         [this] { ibisCodesRuns.fetch_add(1); },
                         log,
                         noTourEvents(),
                         &gate};
  }

  LineClient plugin() { return LineClient(host->pluginPort()); }
  LineClient tool() { return LineClient(host->toolPort()); }
  LineClient remote() { return LineClient(host->remotePort(), networkDevice); }

  LiveValueStore store;
  FakeReaderValues reader;
  AccidentSignals accident;
  JobControls jobControls;
  FakeUserInterface userInterface{FakeUserInterface::Posting::held};
  platform::FakeFileVersion fileVersion;
  std::atomic<int> ibisCodesRuns{0};
  ServerTimeouts timeouts;
  MemoryLog log;
  const std::optional<boost::asio::ip::address> networkDevice = networkDeviceAddress();
  ApprovalBook approvals;
  std::vector<std::vector<std::string>> savedDevices;
  RemoteDeviceGate gate{
      approvals,
      networkDevice ? std::vector{networkDevice->to_string()} : std::vector<std::string>{}, false,
      [this](const std::vector<std::string>& allowed) { savedDevices.push_back(allowed); }, log};
  std::unique_ptr<ServerHost> host;
};

// Waits until the condition holds: the server stores a plugin line after its reply went out. Only a
// failing test waits out the bound.
inline bool eventually(const std::function<bool()>& condition) {
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > bound) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// A plugin line of 28 fields: the given ones set, the others empty.
inline std::string pluginLine(const std::vector<std::pair<int, std::string>>& setFields,
                              int fieldCount = 28) {
  std::vector<std::string> fields(static_cast<std::size_t>(fieldCount));
  for (const auto& [index, value] : setFields) fields.at(static_cast<std::size_t>(index)) = value;
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += "#####";
    line += fields[i];
  }
  return line;
}

}  // namespace kandrel::testing
