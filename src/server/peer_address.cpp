/*
 * Converts a peer address into its text and a loopback mark, both taken after any IPv4-mapped form
 * is unwrapped.
 */
#include "server/peer_address.h"

namespace kandrel {

DeviceAddress deviceAddressOf(const boost::asio::ip::address& peer) {
  namespace ip = boost::asio::ip;
  ip::address plain = peer;
  if (peer.is_v6() && peer.to_v6().is_v4_mapped()) {
    plain = ip::make_address_v4(ip::v4_mapped, peer.to_v6());
  }
  return {plain.to_string(), plain.is_loopback()};
}

}  // namespace kandrel
