/*
 * Checks and occupies TCP ports with plain IPv4 sockets. The free-port check and PortHolder build
 * socket and address through the same helpers but differ in reach: the check binds to INADDR_ANY
 * and lets go at once, while the holder binds and listens on loopback until it is destroyed.
 */
#include "e2e/kandrel_ports.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "common/line_connection.h"

namespace kandrel::e2e {
namespace {

sockaddr_in addressOf(std::uint32_t host, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(host);
  return address;
}

int reusableSocket() {
  const int socketHandle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int reuse = 1;
  // Lets bind succeed while closed connections of an earlier run still linger on the port; a
  // program listening there still makes it fail.
  setsockopt(socketHandle, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  return socketHandle;
}

void requireFreePort(std::uint16_t port) {
  const int probe = reusableSocket();
  const sockaddr_in address = addressOf(INADDR_ANY, port);
  const bool free = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Closed before the throw, so neither outcome leaves the probe holding the port.
  close(probe);
  if (!free) {
    throw std::runtime_error("port " + std::to_string(port) +
                             " is taken by another program; Kandrel needs 4040 to 4043");
  }
}

}  // namespace

void requireFreePorts() {
  for (const auto port : {kPluginPort, kToolPort, kRemotePort, kCockpitPort}) requireFreePort(port);
}

bool accepts(std::uint16_t port) {
  std::string error;
  return tools::LineConnection::connect("127.0.0.1", port, error).has_value();
}

PortHolder::PortHolder(std::uint16_t port) : socket_(reusableSocket()) {
  const sockaddr_in address = addressOf(INADDR_LOOPBACK, port);
  listening_ = bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
               listen(socket_, 4) == 0;
}

PortHolder::~PortHolder() { close(socket_); }

}  // namespace kandrel::e2e
