/*
 * Sees to it that the firewall has a rule for each served port and the given executable.
 * registerRules leaves the firewall alone on Wine; elsewhere registerFirewallRules lists the rules
 * held under the program's name, missingRules takes them off the wanted ones, and what remains is
 * added in one call.
 */
#include "context/firewall_registration.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/service_ports.h"

namespace kandrel {

namespace {

constexpr const char* kRuleName = "Kandrel Plugin";
constexpr std::array<std::uint16_t, 4> kPorts{kRemoteDisplayPort, kPluginFeedPort, kToolFeedPort,
                                              kCockpitPort};

// A rule of the same name and port for another path (a Kandrel moved to another folder) lets
// that other program in, not this one.
bool sameRule(const platform::FirewallRule& held, const platform::FirewallRule& wanted) {
  // Paths are normalised as text, without a look at the disk, so "a/./b" and "a/b" count as the
  // same program.
  return held.name == wanted.name && held.port == wanted.port &&
         held.application.lexically_normal() == wanted.application.lexically_normal();
}

}  // namespace

std::vector<platform::FirewallRule> programFirewallRules(const std::filesystem::path& application) {
  std::vector<platform::FirewallRule> rules;
  for (const std::uint16_t port : kPorts) rules.push_back({kRuleName, application, port});
  return rules;
}

std::vector<platform::FirewallRule> missingRules(std::vector<platform::FirewallRule> wanted,
                                                 const std::vector<platform::FirewallRule>& held) {
  // `wanted` is the function's own copy and is thinned in place, keeping its order. With rules
  // held for 4042 and 4043, those for 4040 and 4041 remain.
  std::erase_if(wanted, [&held](const platform::FirewallRule& rule) {
    return std::ranges::any_of(held,
                               [&rule](const auto& existing) { return sameRule(existing, rule); });
  });
  return wanted;
}

bool registerFirewallRules(platform::Firewall& firewall, const std::filesystem::path& application,
                           std::ostream& report) {
  // One pass over the firewall's rule list for all four rules.
  const platform::FirewallRuleListing listing = firewall.rulesNamed(kRuleName);
  // If the listing failed, nothing is added, since what is missing cannot be known; the failure
  // goes to the report as one from adding would.
  std::optional<std::string> failure = listing.failure;
  if (!failure) {
    const auto missing = missingRules(programFirewallRules(application), listing.rules);
    // A repeated call with all rules in place ends here without changing the firewall.
    if (missing.empty()) return true;
    failure = firewall.addRules(missing);
  }
  if (!failure) return true;
  report << *failure << std::endl;
  return false;
}

FirewallRegistration::FirewallRegistration(platform::Firewall& firewall,
                                           const platform::HostSystem& host, EventLog& log)
    : firewall_(firewall), wineVersion_(host.wineVersion()), log_(log) {}

bool FirewallRegistration::registerRules(const std::filesystem::path& application,
                                         std::ostream& report) {
  if (!wineVersion_) return registerFirewallRules(firewall_, application, report);
  // Rules are registered at each showing of the info bar; the flag limits this note to one per
  // object.
  if (!hostFirewallNoted_) {
    log_.note("running on Wine " + *wineVersion_ +
              ": the host system's firewall applies, no firewall rules are registered");
    hostFirewallNoted_ = true;
  }
  // Having nothing to register counts as success, and `report` stays untouched.
  return true;
}

}  // namespace kandrel
