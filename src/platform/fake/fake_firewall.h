#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/firewall.h"

namespace kandrel::platform {

// Records the rules it was asked to add, skips those it already holds (same name and port), and
// fails on request before the rule with the given position in a call.
class FakeFirewall final : public Firewall {
 public:
  std::optional<std::string> addRules(std::span<const FirewallRule> rules) override;

  // The next calls fail when they reach the rule at this position (0 fails before any is added).
  void failAtRule(std::optional<std::size_t> position) { failAt_ = position; }

  const std::vector<FirewallRule>& rules() const { return rules_; }
  int calls() const { return calls_; }

 private:
  std::vector<FirewallRule> rules_;
  std::optional<std::size_t> failAt_;
  int calls_ = 0;
};

}  // namespace kandrel::platform
