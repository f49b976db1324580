#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/unserved_port.h"
#include "ui/window_set.h"

namespace kandrel {

class CockpitServer;
class DeviceRequestWindow;
class ServerHost;

// Owns the plugin feed (port 4040), the local tool feed (4041), the remote display server (4042)
// and the browser cockpit (4043), which listen from its set-up on, and the overlay's window that
// asks the driver about the devices that want in. It is created in the window order, after the
// info bar started the reader the servers read from; it shows nothing itself.
class ServerRunner {
 public:
  explicit ServerRunner(AppContext& app);
  ~ServerRunner();
  ServerRunner(const ServerRunner&) = delete;
  ServerRunner& operator=(const ServerRunner&) = delete;

  // Brings up the four servers, each port on its own: the driver is told of a port that cannot
  // be opened, and the other servers run. A remote "ibisCodes" acts like the menu's IBIS code
  // button.
  void setUp();
  // Ends every server and connection; the program calls it on its way out.
  void stopServers();

  ServerHost* servers() { return servers_.get(); }
  CockpitServer* cockpit() { return cockpit_.get(); }
  DeviceRequestWindow* requestWindow() { return requestWindow_.get(); }

  // The cockpit's address with its pairing code, for whoever started the program and asked for it
  // on the command line (a script, a demo without a screen). The pairing code is a secret: it goes
  // nowhere else but the cockpit window.
  // Nothing when the cockpit could not listen.
  std::optional<std::string> cockpitInvitation() const;

  // The ports that could not be opened, the cockpit's among them, for the diagnostics.
  std::vector<UnservedPort> unservedPorts() const;
  // The port the cockpit listens on, or would.
  std::uint16_t cockpitPort() const;

 private:
  void startCockpit();

  AppContext& app_;
  std::unique_ptr<ServerHost> servers_;
  std::unique_ptr<CockpitServer> cockpit_;
  std::optional<UnservedPort> cockpitUnserved_;
  std::unique_ptr<DeviceRequestWindow> requestWindow_;
};

}  // namespace kandrel
