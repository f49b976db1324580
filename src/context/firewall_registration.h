#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "common/log/event_log.h"
#include "platform/firewall.h"
#include "platform/host_system.h"

namespace kandrel {

// One rule for each port the program serves (common/service_ports.h), in the order they are
// registered: the remote display, the plugin feed, the local tool feed, the browser cockpit.
std::vector<platform::FirewallRule> programFirewallRules(const std::filesystem::path& application);

// The rules of `wanted` that `held` lacks; a held rule counts when name, port and application
// path are the same.
std::vector<platform::FirewallRule> missingRules(std::vector<platform::FirewallRule> wanted,
                                                 const std::vector<platform::FirewallRule>& held);

// Registers the program's rules that the firewall does not hold yet, reading its rule list once. A
// failure is written as one line to `report` (a windowed program may have no console; that is no
// further failure) and returns false: the driver must then be told to run the program as
// administrator or to add the exception by hand.
bool registerFirewallRules(platform::Firewall& firewall, const std::filesystem::path& application,
                           std::ostream& report);

// The program's firewall rules at each showing of the info bar. On Wine (and Proton) there is no
// Windows firewall to register with and nothing to ask the driver: the host system's firewall
// applies, which the log hears once, and no rule is registered.
class FirewallRegistration {
 public:
  FirewallRegistration(platform::Firewall& firewall, const platform::HostSystem& host,
                       EventLog& log);

  // False when rules were needed and could not be registered (see registerFirewallRules).
  bool registerRules(const std::filesystem::path& application, std::ostream& report);

 private:
  platform::Firewall& firewall_;
  const std::optional<std::string> wineVersion_;  // asked once: it stays for the run
  EventLog& log_;
  bool hostFirewallNoted_ = false;
};

}  // namespace kandrel
