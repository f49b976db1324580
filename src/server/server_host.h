#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "accident/accident_signals.h"
#include "bridge/job_controls.h"
#include "bridge/reader_values.h"
#include "common/user_interface.h"
#include "platform/file_version.h"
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
  std::filesystem::path programDir;      // where "OMSI.exe" lies
  std::function<void()> ibisCodesAction;  // posted to the user interface on "ibisCodes"
};

// Production ports; tests pass 0 for any free port and ask the host which one it got.
struct ServerPorts {
  std::uint16_t plugin = 4040;
  std::uint16_t tool = 4041;
  std::uint16_t remote = 4042;
};

// The plugin feed (127.0.0.1), the local tool feed (127.0.0.1) and the remote display (every IPv4
// interface, at most five devices at once), served on one network thread of their own.
class ServerHost {
 public:
  // Listening on all three ports when it returns. Throws boost::system::system_error when a port
  // cannot be bound; nothing is left running then.
  explicit ServerHost(ServerContext context, ServerPorts ports = {});
  ~ServerHost();
  ServerHost(const ServerHost&) = delete;
  ServerHost& operator=(const ServerHost&) = delete;

  std::uint16_t pluginPort() const;
  std::uint16_t toolPort() const;
  std::uint16_t remotePort() const;

  // Stops listening on the remote display's port and ends its connections; the two local feeds
  // go on. Returns once done. Not to be called from the network thread.
  void closeRemoteDisplay();

  // Ends every connection and joins the network thread. Safe to call more than once.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kandrel
