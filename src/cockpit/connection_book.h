#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>

namespace kandrel {

// The cockpit's open HTTP connections by address, oldest first, so that no device on the network
// can keep the others out: an address holding its share already is refused, and when every place
// is taken the oldest connection of the address holding the most is cut to make room. Paired
// pages leave the book when they become live sockets. Lives on the network thread only.
class ConnectionBook {
 public:
  using Id = std::uint64_t;

  ConnectionBook(std::size_t places, std::size_t perAddress);

  // The new connection's id, or nothing when its address holds its share already. `cut` ends the
  // connection should it have to make room later; it is called at most once, and the connection
  // then counts no more.
  std::optional<Id> admit(std::string_view address, std::function<void()> cut);
  // The connection has ended (or moved on); an id already cut is ignored.
  void release(Id id);
  std::size_t open() const { return entries_.size(); }

 private:
  struct Entry {
    Id id;
    std::string address;
    std::function<void()> cut;
  };
  std::size_t countFrom(std::string_view address) const;
  void cutOldestOfTheLargest();

  const std::size_t places_;
  const std::size_t perAddress_;
  std::list<Entry> entries_;
  Id nextId_ = 0;
};

}  // namespace kandrel
