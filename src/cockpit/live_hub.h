#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "cockpit/cockpit_shared.h"
#include "cockpit/live_snapshot.h"

namespace kandrel {

class LiveSocket;

// Fans the live values out to every open cockpit socket: each push interval it takes one snapshot
// and sends the values that changed since the last one, so no socket gets more than one message
// per interval. A socket whose token was forgotten is closed on the next tick (an overlay on this
// computer stands on no token). While no socket is open it takes no snapshots at all.
class LiveHub {
 public:
  LiveHub(boost::asio::io_context& io, CockpitShared& shared);

  void start();
  // Stops the pushes and closes every socket.
  void stop();
  // Sends the socket every value and adds it to the pushes. Its pairing's oldest socket gives
  // way when the pairing holds its share already or every place is taken; else its address's
  // oldest when the address holds its share; else, when every place is taken, the oldest of the
  // address holding the most.
  void join(const std::shared_ptr<LiveSocket>& socket);

 private:
  void makeRoomFor(const LiveSocket& newcomer);
  void scheduleTick();
  void tick();
  LiveSnapshot snapshot() const;

  boost::asio::steady_timer timer_;
  CockpitShared& shared_;
  LiveSnapshot last_;
  std::vector<std::weak_ptr<LiveSocket>> sockets_;
  bool running_ = false;  // between start() and stop()
  bool ticking_ = false;  // a tick is scheduled
};

// The push message: {"values": {name: text, ...}}.
std::string valuesMessage(const LiveSnapshot& values);

}  // namespace kandrel
