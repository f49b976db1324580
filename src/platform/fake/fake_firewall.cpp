/*
 * Keeps rules in a list that both calls work on, and counts the calls, failed ones included.
 */
#include "platform/fake/fake_firewall.h"

namespace kandrel::platform {

FirewallRuleListing FakeFirewall::rulesNamed(const std::string& name) {
  ++listings_;
  // An unset position never equals 0, so listing fails only on request.
  if (failAt_ == 0) return {{}, "EOleException access denied 80070005"};
  FirewallRuleListing listing;
  for (const FirewallRule& rule : rules_) {
    if (rule.name == name) listing.rules.push_back(rule);
  }
  return listing;
}

std::optional<std::string> FakeFirewall::addRules(std::span<const FirewallRule> rules) {
  ++calls_;
  for (std::size_t position = 0; position < rules.size(); ++position) {
    // Rules before this position stay added: failing at 2 leaves two.
    if (failAt_ == position) return "EOleException access denied 80070005";
    rules_.push_back(rules[position]);
  }
  return std::nullopt;
}

}  // namespace kandrel::platform
