#include "cockpit/connection_book.h"

#include <algorithm>
#include <map>

namespace kandrel {

ConnectionBook::ConnectionBook(std::size_t places, std::size_t perAddress)
    : places_(places), perAddress_(perAddress) {}

std::optional<ConnectionBook::Id> ConnectionBook::admit(std::string_view address,
                                                        std::function<void()> cut) {
  if (countFrom(address) >= perAddress_) return std::nullopt;
  if (entries_.size() >= places_) cutOldestOfTheLargest();
  entries_.push_back({nextId_, std::string(address), std::move(cut)});
  return nextId_++;
}

void ConnectionBook::release(Id id) {
  entries_.remove_if([id](const Entry& entry) { return entry.id == id; });
}

std::size_t ConnectionBook::countFrom(std::string_view address) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const Entry& entry) { return entry.address == address; }));
}

void ConnectionBook::cutOldestOfTheLargest() {
  std::map<std::string_view, std::size_t> counts;
  std::size_t most = 0;
  for (const Entry& entry : entries_) most = std::max(most, ++counts[entry.address]);
  // Entries are oldest first: among the addresses holding the most, the oldest connection goes.
  const auto victim = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return counts[entry.address] == most;
  });
  const std::function<void()> cut = std::move(victim->cut);
  entries_.erase(victim);
  cut();
}

}  // namespace kandrel
