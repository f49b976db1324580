#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "approval/remote_device_gate.h"
#include "common/log/event_log.h"
#include "common/service_ports.h"
#include "common/user_interface.h"
#include "platform/file_version.h"
#include "server/unserved_port.h"
#include "state/accident_signals.h"
#include "state/job_controls.h"
#include "state/reader_values.h"
#include "state/tour_events.h"
#include "store/live_value_store.h"

namespace kandrel {

// What the three servers read and write; every object must outlive the ServerHost.
struct ServerContext {
  LiveValueStore& store;
  const ReaderValues& reader;
  AccidentSignals& accident;
  const JobControls& jobControls;
  UserInterface& userInterface;
  const platform::FileVersion& fileVersion;
  std::filesystem::path programDir;            // where "OMSI.exe" lies
  std::function<void()> ibisCodesAction;       // posted to the user interface on "ibisCodes"
  EventLog& log = noEventLog();                // ports bound or not, devices come and gone
  TourEventSink& tourEvents = noTourEvents();  // the commands each plugin reply sold
  // Which remote devices are served; none: this computer's loopback addresses only.
  RemoteDeviceGate* remoteDevices = nullptr;
};

// Production ports; tests pass 0 for any free port and ask the host which one it got.
struct ServerPorts {
  std::uint16_t plugin = kPluginFeedPort;
  std::uint16_t tool = kToolFeedPort;
  std::uint16_t remote = kRemoteDisplayPort;
};

struct ServerTimeouts {
  // A remote device that sends nothing for this long gives its place to another; one that polls
  // keeps it.
  std::chrono::milliseconds remoteIdle = std::chrono::seconds(60);
};

// The plugin feed (127.0.0.1), the local tool feed (127.0.0.1) and the remote display (every IPv4
// interface, at most five devices at once, each admitted by the remote device gate), each port
// served on a thread of its own.
class ServerHost {
 public:
  // Every port that could be opened is listening when it returns; the others are listed by
  // unservedPorts(), their services missing for the run.
  explicit ServerHost(ServerContext context, ServerPorts ports = {}, ServerTimeouts timeouts = {});
  ~ServerHost();
  ServerHost(const ServerHost&) = delete;
  ServerHost& operator=(const ServerHost&) = delete;

  // The port a service listens on; 0 when it could not be opened.
  std::uint16_t pluginPort() const;
  std::uint16_t toolPort() const;
  std::uint16_t remotePort() const;
  const std::vector<UnservedPort>& unservedPorts() const;

  // Stops listening on the remote display's port and ends its connections; the two local feeds
  // go on. Returns once done. Not to be called from a server's thread.
  void closeRemoteDisplay();

  // Ends every connection and joins the servers' threads. Safe to call more than once.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kandrel
