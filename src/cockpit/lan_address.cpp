/*
 * Asks the system which local IPv4 address it would send from towards the internet, and joins a
 * given host and port into the cockpit's address and pairing link.
 */
#include "cockpit/lan_address.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

namespace kandrel {

std::string internetRouteAddress() {
  namespace asio = boost::asio;
  asio::io_context io;
  asio::ip::udp::socket socket(io);
  boost::system::error_code error;
  // Connecting a UDP socket only picks the route and the local address.
  socket.open(asio::ip::udp::v4(), error);
  // The target lies in a range reserved for documentation, so no real host is named; a failed open
  // skips the connect and ends in the same loopback answer.
  if (!error) socket.connect({asio::ip::make_address_v4("192.0.2.1"), 9}, error);
  if (error) return "127.0.0.1";
  const auto local = socket.local_endpoint(error);
  if (error || local.address().is_unspecified()) return "127.0.0.1";
  return local.address().to_string();
}

}  // namespace kandrel

namespace kandrel {

std::string cockpitAddress(std::string_view host, std::uint16_t port) {
  return "http://" + std::string(host) + ":" + std::to_string(port) + "/";
}

std::string cockpitPairingLink(std::string_view host, std::uint16_t port, std::string_view code,
                               std::string_view languageCode) {
  // Both values go in unescaped, so neither may contain '&'.
  return cockpitAddress(host, port) + "#code=" + std::string(code) +
         "&lang=" + std::string(languageCode);
}

}  // namespace kandrel
