#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The system firewall as a service: let remote peers reach the program's TCP ports.
namespace kandrel::platform {

struct FirewallRule {
  std::string name;                   // also the rule's description
  std::filesystem::path application;  // full path of the program the rule lets in
  std::uint16_t port = 0;             // local TCP port
};

// The rules of one name that the firewall holds, or why they could not be read.
struct FirewallRuleListing {
  std::vector<FirewallRule> rules;
  std::optional<std::string> failure;  // one line, as addRules describes its failures
};

class Firewall {
 public:
  virtual ~Firewall() = default;

  // The rules named `name`, read in one pass over the firewall's rule list. A rule whose local
  // ports are no single port number has port 0.
  virtual FirewallRuleListing rulesNamed(const std::string& name) = 0;

  // Adds the rules in their order, each an enabled inbound TCP rule that allows the application on
  // its local port for the private and public profiles from the local subnet only, grouped under
  // "My Group". No rule is looked up: the caller decides which are missing. The first failure ends
  // the call: the rules after it are not added. Returns nullopt on success, else one line
  // describing the failure.
  // Windows: COM initialised on the calling thread for the call (and uninitialised after it, also
  // after a failure); "HNetCfg.FwPolicy2" and its "Rules", one "HNetCfg.FWRule" per rule with the
  // properties set in the order Name, Description, ApplicationName, Protocol (6), LocalPorts,
  // RemoteAddresses ("LocalSubnet"), Direction (1, inbound), Enabled (true), Grouping ("My Group"),
  // Profiles (6), Action (1), then "Add". An automation failure is described as
  // "EOleException <message> <HRESULT in hex>".
  // Linux: there is nothing to register; always succeeds and lists no rules.
  virtual std::optional<std::string> addRules(std::span<const FirewallRule> rules) = 0;
};

// The backend of the system Kandrel runs on (platform/win32 or platform/linux).
std::unique_ptr<Firewall> makeSystemFirewall();

}  // namespace kandrel::platform
