#include "platform/firewall.h"

namespace kandrel::platform {

namespace {

// The desktop firewalls of Linux ask nothing of a program that listens; there is nothing to add.
class LinuxFirewall final : public Firewall {
 public:
  FirewallRuleListing rulesNamed(const std::string&) override { return {}; }
  std::optional<std::string> addRules(std::span<const FirewallRule>) override {
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<Firewall> makeSystemFirewall() { return std::make_unique<LinuxFirewall>(); }

}  // namespace kandrel::platform
