#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kandrel {

// Addresses for the tour pages that a browser can follow as plain links. A link carries no token
// (the page sends that itself, and a cookie would go to every port of this computer), so the pages
// are served under "/tour/<ticket>/": the ticket stands for one pairing, used from the address it
// was given to, for a while. Relative links between the report and the logbook stay under it.
class TourTickets {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::minutes kLifetime{10};
  // A pairing gets a new one only when its last is half through its life; beyond this many, the
  // oldest goes.
  static constexpr std::size_t kMaxTickets = 64;

  // The pairing's ticket for this address: the one it holds while it has half its life left, else
  // a new one.
  std::string ticketFor(std::string_view token, std::string_view address, Clock::time_point now);
  // The pairing a ticket stands for, when it is used from its address within its lifetime.
  std::optional<std::string> tokenOf(std::string_view ticket, std::string_view address,
                                     Clock::time_point now) const;

 private:
  struct Ticket {
    std::string token;
    std::string address;
    Clock::time_point issued;
  };
  void dropExpired(Clock::time_point now);

  std::map<std::string, Ticket, std::less<>> tickets_;
};

}  // namespace kandrel
