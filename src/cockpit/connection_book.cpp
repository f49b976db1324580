#include "cockpit/connection_book.h"

#include <algorithm>
#include <map>

namespace kandrel {

ConnectionBook::ConnectionBook(std::size_t places, std::size_t perAddress, Clock::duration grace)
    : places_(places), perAddress_(perAddress), grace_(grace) {}

std::optional<ConnectionBook::Id> ConnectionBook::admit(std::string_view address,
                                                        std::function<void()> cut,
                                                        Clock::time_point now) {
  const std::size_t held = countFrom(address);
  if (held >= perAddress_) return std::nullopt;
  // An address's share shrinks as the book fills: one that holds places already takes another
  // only while more stay free than it holds, so a few addresses together always leave a place
  // for the next one.
  const std::size_t free = places_ - std::min(places_, entries_.size());
  if (held > 0 && free > 0 && held >= free) return std::nullopt;
  if (free == 0 && !cutOldestIdleOfTheLargest(now)) return std::nullopt;
  entries_.push_back({nextId_, std::string(address), std::move(cut), now});
  return nextId_++;
}

void ConnectionBook::requestBegun(Id id) {
  if (Entry* entry = find(id)) entry->requestBegun = true;
}

void ConnectionBook::requestAnswered(Id id, Clock::time_point now) {
  if (Entry* entry = find(id)) {
    entry->requestBegun = false;
    // Only the idle time restarts: the entry keeps its position, so age in the list means
    // admission, not last answer.
    entry->idleSince = now;
  }
}

void ConnectionBook::release(Id id) {
  entries_.remove_if([id](const Entry& entry) { return entry.id == id; });
}

ConnectionBook::Entry* ConnectionBook::find(Id id) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [id](const Entry& entry) { return entry.id == id; });
  return found == entries_.end() ? nullptr : &*found;
}

std::size_t ConnectionBook::countFrom(std::string_view address) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const Entry& entry) { return entry.address == address; }));
}

bool ConnectionBook::cutOldestIdleOfTheLargest(Clock::time_point now) {
  std::map<std::string_view, std::size_t> counts;
  for (const Entry& entry : entries_) ++counts[entry.address];
  // Entries are oldest first: among the idle ones of the addresses holding the most, the oldest.
  auto victim = entries_.end();
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    const bool idle = !entry->requestBegun && now - entry->idleSince >= grace_;
    // Only a strictly larger count replaces the victim, so ties stay with the older entry: with
    // idle B, A, A, A, B the choice moves from B (2) to the first A (3) and stays there.
    if (idle && (victim == entries_.end() || counts[entry->address] > counts[victim->address])) {
      victim = entry;
    }
  }
  if (victim == entries_.end()) return false;
  // Moved out before the erase destroys it, and called once the book no longer counts the
  // connection.
  const std::function<void()> cut = std::move(victim->cut);
  entries_.erase(victim);
  cut();
  return true;
}

}  // namespace kandrel
