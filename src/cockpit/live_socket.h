#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "cockpit/cockpit_routes.h"
#include "cockpit/cockpit_shared.h"

namespace kandrel {

class LiveHub;

// The close code of a live socket that gave way to a newer page of the same pairing; the page
// then tells the driver that too many pages are open instead of that Kandrel is unreachable.
inline constexpr std::uint16_t kGaveWayCloseCode = 4000;

// One browser's WebSocket: the hub's pushes go out through a queue, one write at a time; on a
// cockpit page's socket each message that comes in is a command {"command": "<name>"} from the
// shared command table. A command raises its flag and is confirmed with {"done": "<name>"};
// anything else, and every message on the overlay's socket, gets {"error": "..."} on this socket
// only. A browser that cannot keep up with the pushes is dropped.
class LiveSocket : public std::enable_shared_from_this<LiveSocket> {
 public:
  LiveSocket(boost::beast::tcp_stream stream, CockpitShared& shared, LiveHub& hub,
             LiveAccess access);

  // `host` is the upgrade's checked Host.
  void open(const CockpitRequest& upgrade, std::string_view host);
  void send(std::shared_ptr<const std::string> message);
  void close();
  // Closes with kGaveWayCloseCode, so that the page does not come straight back.
  void giveWay();
  bool closed() const { return closed_; }
  // Empty for an overlay on this computer, which stands on no pairing.
  const std::string& token() const { return access_.token; }
  const std::string& address() const { return access_.address; }

 private:
  void readNext();
  void handleMessage(std::string_view text);
  void writeNext();
  void cut();

  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  CockpitShared& shared_;
  LiveHub& hub_;
  const LiveAccess access_;
  LiveSocketSlot slot_;
  boost::beast::flat_buffer incoming_;
  std::deque<std::shared_ptr<const std::string>> outgoing_;
  bool closed_ = false;
};

}  // namespace kandrel
