/*
 * Issues random tickets that stand for a pairing's token at one address, and turns them back into
 * that token. Both directions use one map keyed by ticket: issuing first clears out expired
 * entries, while the lookup is const and merely refuses them. Callers supply the time, and no lock
 * is taken here.
 */
#include "cockpit/tour_tickets.h"

#include <algorithm>

#include "cockpit/pairing_book.h"

namespace kandrel {

std::string TourTickets::ticketFor(std::string_view token, std::string_view address,
                                   Clock::time_point now) {
  dropExpired(now);
  const auto held = std::find_if(tickets_.begin(), tickets_.end(), [&](const auto& entry) {
    return entry.second.token == token && entry.second.address == address;
  });
  if (held != tickets_.end()) {
    // Of a 10 minute life, a ticket 4 minutes old is handed out again, one 5 minutes old is not; a
    // returned ticket thus has over 5 minutes left.
    if (now - held->second.issued < kLifetime / 2) return held->first;
    // The old one still serves a page opened with it until its end.
  }
  // Expired entries are already gone, so at 64 the ticket issued earliest goes although it is
  // still valid.
  if (tickets_.size() >= kMaxTickets) {
    tickets_.erase(std::min_element(
        tickets_.begin(), tickets_.end(),
        [](const auto& a, const auto& b) { return a.second.issued < b.second.issued; }));
  }
  std::string ticket = PairingBook::randomToken();
  tickets_[ticket] = {std::string(token), std::string(address), now};
  return ticket;
}

std::optional<std::string> TourTickets::tokenOf(std::string_view ticket, std::string_view address,
                                                Clock::time_point now) const {
  const auto found = tickets_.find(ticket);
  if (found == tickets_.end() || found->second.address != address ||
      now - found->second.issued >= kLifetime) {
    return std::nullopt;
  }
  return found->second.token;
}

void TourTickets::dropExpired(Clock::time_point now) {
  std::erase_if(tickets_,
                [now](const auto& entry) { return now - entry.second.issued >= kLifetime; });
}

}  // namespace kandrel
