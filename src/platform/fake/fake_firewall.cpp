#include "platform/fake/fake_firewall.h"

#include <algorithm>

namespace kandrel::platform {

std::optional<std::string> FakeFirewall::addRules(std::span<const FirewallRule> rules) {
  ++calls_;
  for (std::size_t position = 0; position < rules.size(); ++position) {
    if (failAt_ == position) return "EOleException access denied 80070005";
    const FirewallRule& rule = rules[position];
    const bool known = std::ranges::any_of(rules_, [&](const FirewallRule& held) {
      return held.name == rule.name && held.port == rule.port;
    });
    if (!known) rules_.push_back(rule);
  }
  return std::nullopt;
}

}  // namespace kandrel::platform
