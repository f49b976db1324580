#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kandrel {

class CockpitServer;
class EngineContext;
class ServerHost;

// Owns the plugin feed (port 4040), the local tool feed (4041), the remote display server (4042)
// and the browser cockpit (4043), which listen from its set-up on. The program makes it in its
// place among the windows, after the info bar started the reader the servers read from.
class ProgramServers {
 public:
  // `ibisCodesAction` is what a remote display's "ibisCodes" does: what the menu's IBIS code
  // button does.
  ProgramServers(EngineContext& engine, std::function<void()> ibisCodesAction);
  ~ProgramServers();
  ProgramServers(const ProgramServers&) = delete;
  ProgramServers& operator=(const ProgramServers&) = delete;

  // Brings up the four servers, each port on its own: the driver is told of a port that cannot
  // be opened, and the other servers run.
  void setUp();
  // Ends every server and connection; the program calls it on its way out.
  void stopServers();

  ServerHost* servers() { return servers_.get(); }
  CockpitServer* cockpit() { return cockpit_.get(); }

  // The cockpit's address with its pairing code, for whoever started the program and asked for it
  // on the command line (a script, a demo without a screen). The pairing code is a secret: it goes
  // nowhere else but the cockpit window.
  // Nothing when the cockpit could not listen.
  std::optional<std::string> cockpitInvitation() const;

 private:
  void startCockpit();

  EngineContext& engine_;
  std::function<void()> ibisCodesAction_;
  std::unique_ptr<ServerHost> servers_;
  std::unique_ptr<CockpitServer> cockpit_;
};

}  // namespace kandrel
