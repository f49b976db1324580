#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/firewall.h"

namespace kandrel::platform {

// Holds every rule it was asked to add, duplicates included (the caller decides what is missing),
// lists them by name, and fails on request before the rule with the given position in a call.
class FakeFirewall final : public Firewall {
 public:
  FirewallRuleListing rulesNamed(const std::string& name) override;
  std::optional<std::string> addRules(std::span<const FirewallRule> rules) override;

  // A rule already there, as another program or an earlier installation left it.
  void holdRule(FirewallRule rule) { rules_.push_back(std::move(rule)); }

  // The next calls fail when they reach the rule at this position (0 fails before any is added).
  void failAtRule(std::optional<std::size_t> position) { failAt_ = position; }

  const std::vector<FirewallRule>& rules() const { return rules_; }
  int calls() const { return calls_; }
  int listings() const { return listings_; }

 private:
  std::vector<FirewallRule> rules_;
  std::optional<std::size_t> failAt_;
  int calls_ = 0;
  int listings_ = 0;
};

}  // namespace kandrel::platform
