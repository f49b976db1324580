/*
 * Builds one rule per port, all with the same name and program path, and passes them to the
 * firewall in a single call.
 */
#include "overlay/firewall_rules.h"

#include <array>
#include <cstdint>

namespace kandrel {

namespace {

constexpr const char* kRuleName = "Kandrel Plugin";
constexpr std::array<std::uint16_t, 4> kPorts{4042, 4040, 4041, 4043};

}  // namespace

std::vector<platform::FirewallRule> programFirewallRules(const std::filesystem::path& application) {
  std::vector<platform::FirewallRule> rules;
  for (const std::uint16_t port : kPorts) rules.push_back({kRuleName, application, port});
  return rules;
}

bool registerFirewallRules(platform::Firewall& firewall, const std::filesystem::path& application,
                           std::ostream& report) {
  const auto failure = firewall.addRules(programFirewallRules(application));
  // The optional holds a text only on failure, so an empty one means success.
  if (!failure) return true;
  report << *failure << std::endl;
  return false;
}

}  // namespace kandrel
