#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>

namespace kandrel {

// The cockpit's open HTTP connections by address, oldest first, so that no device on the network
// can keep the others out: an address holding its share already is refused (a share that shrinks
// as the book fills, down to one place while one is free), and when every place is taken the oldest
// idle connection of the address holding the most is cut to make room. A connection whose request
// has begun, or that is younger than the grace time (since it opened or got its last answer), is
// never cut: a phone whose request is slow to arrive is served, and the newcomer is refused
// instead. Paired pages leave the book when they become live sockets. Lives on the network thread
// only.
class ConnectionBook {
 public:
  using Id = std::uint64_t;
  using Clock = std::chrono::steady_clock;

  ConnectionBook(std::size_t places, std::size_t perAddress, Clock::duration grace = {});

  // The new connection's id, or nothing when its address holds its share already or no
  // connection may be cut. `cut` ends the connection should it have to make room later; it is
  // called at most once, and the connection then counts no more.
  std::optional<Id> admit(std::string_view address, std::function<void()> cut,
                          Clock::time_point now = Clock::now());
  // The first bytes of a request came in: the connection may not be cut until it is answered.
  void requestBegun(Id id);
  void requestAnswered(Id id, Clock::time_point now = Clock::now());
  // The connection has ended (or moved on); an id already cut is ignored.
  void release(Id id);
  std::size_t open() const { return entries_.size(); }

 private:
  struct Entry {
    Id id;
    std::string address;
    std::function<void()> cut;
    Clock::time_point idleSince;
    bool requestBegun = false;
  };
  std::size_t countFrom(std::string_view address) const;
  Entry* find(Id id);
  // False when every connection is busy or young.
  bool cutOldestIdleOfTheLargest(Clock::time_point now);

  const std::size_t places_;
  const std::size_t perAddress_;
  const Clock::duration grace_;
  std::list<Entry> entries_;
  Id nextId_ = 0;
};

}  // namespace kandrel
