#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/firewall.h"

namespace kandrel {

// One rule for each port the program serves, in the order they are registered: the remote display
// (4042), the plugin feed (4040), the local tool feed (4041), the browser cockpit (4043).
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

}  // namespace kandrel
