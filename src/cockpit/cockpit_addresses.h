#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cockpit/lan_address.h"
#include "platform/network_interfaces.h"

namespace kandrel {

// An address of this computer and the name of the adapter that carries it (empty where the
// system gives none).
struct HostAddress {
  std::string address;
  std::string adapter;
  bool ipv6 = false;

  bool operator==(const HostAddress&) const = default;
};

// The addresses a device on the home network could reach this computer at: of interfaces that
// are up, neither loopback nor link-local; IPv4 first, each family in the system's order.
std::vector<HostAddress> reachableAddresses(const std::vector<platform::InterfaceAddress>& listed);

// "192.168.1.20 (Ethernet), 10.8.0.2 (VPN)", or "none": for the log and the diagnostics.
std::string addressListText(const std::vector<HostAddress>& addresses);

// Which address the cockpit announces (in the Cockpit window, its QR code and the invitation on
// the command line). A computer with a VPN, a virtual machine's or WSL's adapter has several, and
// the route to the internet may run through one the phone cannot reach: the driver chooses among
// those offered, and the choice is kept. Used on the user-interface thread.
class CockpitAddresses {
 public:
  // Writes the driver's choice where it is kept; a failure to write is the callback's to note.
  using Keep = std::function<void(const HostAddress&)>;
  using RouteAddress = std::function<std::string()>;

  // `interfaces` null: none listed, the route's address is announced.
  CockpitAddresses(const platform::NetworkInterfaces* interfaces, std::optional<HostAddress> kept,
                   Keep keep, RouteAddress routeAddress = internetRouteAddress);

  // The addresses offered now (the system may change them at any time): the reachable IPv4 ones,
  // as the cockpit listens on IPv4.
  std::vector<HostAddress> offered() const;
  // Every reachable address now, both families.
  std::vector<HostAddress> reachable() const;
  // The address announced now: the driver's choice while this computer has it, or the address
  // that adapter has now (a new lease); else the route's to the internet when offered; else the
  // first offered; else the route's ("127.0.0.1" without a network).
  HostAddress announced() const;
  // The driver's choice, kept from now on.
  void choose(const HostAddress& address);

 private:
  const platform::NetworkInterfaces* interfaces_;
  std::optional<HostAddress> kept_;
  Keep keep_;
  RouteAddress routeAddress_;
};

}  // namespace kandrel
